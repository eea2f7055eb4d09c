// The Word document export through a headless LibreOffice on a loaded
// machine: texts of growing size (lines of about 80 characters, as typed
// text has) are exported as .doc with the programs' own call wait, while
// busy loops keep every processor at work. Prints the time and the outcome
// of each export, and the largest text written as a Word document.
//   office_export_bench [busy loops (default: one per processor)] [largest text in KB (default 1600)]
#include "ExportText.h"
#include "dialogs.h"
#include "test_office.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

const QString kWord = QStringLiteral(u"\u0d85\u0db8\u0dca\u0db8\u0dcf ");  // as the map converts "ammaa "

// Lines of about 80 characters, `kilobytes` KB of text in all (CR LF counted).
QStringList TextOf(int kilobytes) {
  QString line;
  while (line.size() < 80) line += kWord;
  QStringList lines;
  for (qsizetype size = 0; size < qsizetype{kilobytes} * 1024; size += line.size() + 2) lines << line;
  return lines;
}

// Loops that keep a processor busy until told to stop, and stop by
// themselves after `limit` in any case.
class BusyLoops {
 public:
  BusyLoops(int count, std::chrono::minutes limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int i = 0; i < count; ++i)
      loops_.emplace_back([this, end] {
        volatile unsigned long long n = 0;
        while (!stop_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < end)
          for (int k = 0; k < 100000; ++k) n = n + 1;
      });
  }
  ~BusyLoops() {
    stop_ = true;
    for (auto& loop : loops_) loop.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> loops_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int busy = argc >= 2 ? std::max(0, std::atoi(argv[1])) : processors;
  const int largest = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1600;

  TestOffice office;
  if (!office.failure.empty()) {
    std::fprintf(stderr, "no office: %s\n", office.failure.c_str());
    return 1;
  }
  // The programs' own call wait, not the tests' longer one.
  automation::office::Settings settings = office.settings;
  settings.callWait = automation::office::Settings{}.callWait;
  if (const std::string why = automation::office::UseOffice(settings); !why.empty()) {
    std::fprintf(stderr, "no office layer: %s\n", why.c_str());
    return 1;
  }
  testutil::TempDir dir;
  const QString file = QString::fromStdString((dir.path / "export.doc").string());
  dialogs::Script script;

  std::printf("%d busy loops on %d processors, call wait %lld ms\n", busy, processors,
              static_cast<long long>(settings.callWait.count()));
  std::printf("%8s %10s  %s\n", "text KB", "seconds", "outcome");
  int written = 0;
  {
    const BusyLoops load(busy, std::chrono::minutes(20));
    for (int kilobytes = 25; kilobytes <= largest; kilobytes *= 2) {
      const exporttext::DisplayText display{TextOf(kilobytes), QStringLiteral("Noto Sans Sinhala"), 14, {}};
      automation::TWordDocument document;
      const auto start = std::chrono::steady_clock::now();
      exporttext::ExportWordDocument(nullptr, file, display, document);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      const QString said = script.messages().value(script.messages().size() - 1);
      const bool doc = said == exporttext::SuccessMessage(file) &&
                       testutil::ReadBytes(dir.path / "export.doc").rfind("\xD0\xCF\x11\xE0", 0) == 0;
      std::printf("%8d %10.1f  %s\n", kilobytes, took.count(),
                  doc ? "Word document" : said.toUtf8().replace('\n', ' ').constData());
      std::fflush(stdout);
      if (!doc) break;
      written = kilobytes;
    }
  }
  std::printf("largest text exported as a Word document: %d KB\n", written);
  return 0;
}
