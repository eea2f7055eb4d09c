// Varunel's start with a large recovery file: the peak memory of the process
// and the time from the window's creation to the converted text shown in the
// display pane, for files of many short lines. Each file is measured in a
// process of its own (the bench starts itself once per file), so one peak
// does not hide another. Offscreen unless QT_QPA_PLATFORM says otherwise:
//   recovery_start_bench [map.fmp]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "RecoveryText.h"
#include "dialogs.h"
#include "registry.h"
#include "uFrmMain.h"
#include "uFrmMainBaseMemo.h"

using varunel::TfrmMain;

namespace {

struct TCase {
  const char* name;
  const char* line;   // each line of the file, its CR LF included
  std::size_t bytes;  // at most the file's size: as many whole lines as fit
};

constexpr TCase kCases[] = {
    {"5 MB of \"mama\" lines", "mama\r\n", std::size_t{5} << 20},
    {"16 MB of \"mama\" lines", "mama\r\n", recovery::kMaxFileSize},
    {"2 M empty lines", "\r\n", std::size_t{4} << 20},
    // The last line break starts the last line, an empty one.
    {"the most lines kept", "mamamamamamama\r\n", recovery::kMaxLines * 16 - 1},
};

// The largest resident size of this process so far, in MB.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  return -1;
}

int RunCase(const TCase& c, const QString& map, int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarunelV1.0");
  QTemporaryDir dir;
  if (!QFile::copy(map, dir.filePath("Sinhala.fmp"))) {
    std::fprintf(stderr, "no map at %s\n", qPrintable(map));
    return 1;
  }
  {
    const std::string line(c.line);
    std::string bytes;
    bytes.reserve(c.bytes);
    while (bytes.size() + line.size() <= c.bytes) bytes += line;
    std::ofstream(dir.filePath("varunel.tmp").toStdString(), std::ios::binary) << bytes;
  }
  TfrmMainBase::SetAppFolder(dir.path());
  registry::SetHiveFile(dir.filePath("registry.ini").toStdString());
  dialogs::Script answers;  // a message is counted, not waited for
  const double before = PeakMegabytes();
  QElapsedTimer clock;
  clock.start();
  TfrmMain w;
  w.FormCreate(&w);
  w.show();
  const bool exposed = QTest::qWaitForWindowExposed(&w, 60000);
  const int lines = w.memEnglish->BlockCount();
  const bool shown = exposed && (lines <= 1 || w.memSinhala->BlockCount() == lines);
  QApplication::processEvents();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const double shownPeak = PeakMegabytes();
  // A line typed wider than all others and cut down again: the panes then
  // measure every line for the widest, which leaves each line laid out for
  // good. The most the text can take later on.
  w.memEnglish->setFocus();
  w.memEnglish->moveCursor(QTextCursor::End);
  QTest::keyClicks(w.memEnglish, QString(40, QLatin1Char('k')));
  QApplication::processEvents();
  for (int i = 0; i < 40; ++i) QTest::keyClick(w.memEnglish, Qt::Key_Backspace);
  QApplication::processEvents();
  std::printf("%-24s %9d lines %9.0f ms %9.0f MB peak, %6.0f MB after a line cut down (%.0f MB before)%s%s\n", c.name,
              lines, ms, shownPeak, PeakMegabytes(), before, shown ? "" : "  NOT SHOWN",
              answers.messages().isEmpty() ? "" : qPrintable("  message: " + answers.messages().join(" | ")));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool child = argc > 2 && std::strcmp(argv[1], "--case") == 0;
  const QString map = QString::fromLocal8Bit(child ? (argc > 3 ? argv[3] : VARUNEL_PROGRAM_DIR "/Sinhala.fmp")
                                                   : (argc > 1 ? argv[1] : VARUNEL_PROGRAM_DIR "/Sinhala.fmp"));
  if (child) return RunCase(kCases[std::atoi(argv[2])], QFileInfo(map).absoluteFilePath(), 1, argv);
  std::printf("Varunel's start with a recovery file, to the converted text shown\n");
  std::fflush(stdout);
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QString::fromLocal8Bit(argv[0]), {"--case", QString::number(i), map});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
      std::printf("%-24s ended abnormally (exit %d)\n", kCases[i].name, run.exitCode());
    std::fflush(stdout);
  }
  return 0;
}
