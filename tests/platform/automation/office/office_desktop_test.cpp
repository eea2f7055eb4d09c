// The Excel target into a Calc that shows its window on the test desktop,
// as the typist has it, keys typed into the cell and all. Skipped without
// an office that can show windows.
#include "Output.h"
#include "dialogs.h"
#include "inprocess.h"
#include "test_office.h"

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/accessibility/XAccessibleText.hpp>
#include <com/sun/star/awt/Key.hpp>
#include <com/sun/star/awt/KeyEvent.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XToolkitRobot.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace automation;
using namespace automation::office;
namespace a11y = css::accessibility;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

const std::u16string kSinhala = u"\u0d85\u0db8\u0dca\u0db8\u0dcf";
constexpr char16_t kFace[] = u"Noto Sans Sinhala";

// The text of the cell being edited in the view, through its accessible
// objects (none while no cell is edited). Call inside TestOffice::Call.
std::optional<std::u16string> EditedText(const Reference<css::frame::XController>& view) {
  std::function<std::optional<std::u16string>(const Reference<a11y::XAccessibleContext>&, int)> find =
      [&](const Reference<a11y::XAccessibleContext>& c, int depth) -> std::optional<std::u16string> {
    if (!c.is() || depth > 6 || c->getAccessibleChildCount() > 100) return std::nullopt;
    for (sal_Int32 i = 0; i < c->getAccessibleChildCount(); ++i) {
      Reference<a11y::XAccessibleContext> child = c->getAccessibleChild(i)->getAccessibleContext();
      if (!child.is()) continue;
      Reference<a11y::XAccessibleText> text(child, css::uno::UNO_QUERY);
      if (child->getAccessibleRole() == a11y::AccessibleRole::PARAGRAPH && text.is() && text->getCaretPosition() >= 0)
        return ToU16(text->getText());
      if (auto found = find(child, depth + 1)) return found;
    }
    return std::nullopt;
  };
  Reference<a11y::XAccessible> window(view->getFrame()->getComponentWindow(), UNO_QUERY_THROW);
  return find(window->getAccessibleContext(), 0);
}

// The keys typed into the view's window, as the typist's keyboard does.
void Press(TestOffice& office, const Reference<css::frame::XController>& view, const std::u16string& keys) {
  office.Call([&] {
    Reference<css::awt::XToolkitRobot> robot(css::awt::Toolkit::create(office.connection->Context()), UNO_QUERY_THROW);
    for (char16_t c : keys) {
      css::awt::KeyEvent key;
      key.Source = view->getFrame()->getContainerWindow();
      key.KeyChar = c;
      key.KeyCode = c == u'\r' ? css::awt::Key::RETURN : static_cast<sal_Int16>(css::awt::Key::A + (c - u'a'));
      robot->keyPress(key);
      robot->keyRelease(key);
    }
  });
}

TEST(OfficeDesktopTest, CalcCellSelectedOrBeingEditedTakesTheText) {
  if (!TestOffice::Installed() || !std::filesystem::exists(VARUNEL_OFFICE_PROGRAM "/libvclplug_genlo.so"))
    GTEST_SKIP() << "no office that shows windows";
  TestOffice office(true);
  ASSERT_TRUE(office.failure.empty()) << office.failure;
  ResetServers();
  ASSERT_EQ(UseOffice(office.settings), "");
  dialogs::Script script;
  output::Connections connections;
  auto send = [&] {
    return output::Submit(nullptr, output::Target::Excel, connections, {kSinhala, kFace, "14"}, true, false, false, "");
  };

  Reference<css::frame::XController> view;
  Reference<css::sheet::XSpreadsheet> sheet;
  Reference<css::uno::XInterface> document = office.Call([&] {
    auto d = office.Load("private:factory/scalc", true);
    view = Reference<css::frame::XModel>(d, UNO_QUERY_THROW)->getCurrentController();
    sheet = Reference<css::sheet::XSpreadsheetView>(view, UNO_QUERY_THROW)->getActiveSheet();
    return d;
  });
  auto select = [&](sal_Int32 column, sal_Int32 row) {
    office.Call([&] {
      Reference<css::view::XSelectionSupplier>(view, UNO_QUERY_THROW)
          ->select(css::uno::Any(sheet->getCellByPosition(column, row)));
    });
  };
  auto cellText = [&](sal_Int32 column, sal_Int32 row) {
    return office.Call([&] {
      return ToU16(Reference<css::text::XTextRange>(sheet->getCellByPosition(column, row), UNO_QUERY_THROW)->getString());
    });
  };

  // C3 selected: the text goes into the cell.
  select(2, 2);
  EXPECT_TRUE(send());
  EXPECT_EQ(cellText(2, 2), kSinhala);
  EXPECT_EQ(office.Call([&] { return StyleOf(sheet->getCellByPosition(2, 2)); }), kMapStyle);

  // C4 being edited, "abc" typed into it: the text goes in at the caret, and
  // is in the cell, in the map's face and size, once the typist presses Enter.
  select(2, 3);
  Press(office, view, u"abc");
  ASSERT_TRUE(testutil::WaitUntil([&] { return office.Call([&] { return EditedText(view); }) == u"abc"; },
                                  std::chrono::seconds(30)))
      << "the cell is not being edited";
  EXPECT_TRUE(send());
  EXPECT_EQ(office.Call([&] { return EditedText(view); }), u"abc" + kSinhala);
  Press(office, view, u"\r");
  EXPECT_TRUE(testutil::WaitUntil([&] { return cellText(2, 3) == u"abc" + kSinhala; }, std::chrono::seconds(30)))
      << "C4 holds " << Utf8(ToOUString(cellText(2, 3)));
  EXPECT_EQ(office.Call([&] { return StyleOf(sheet->getCellByPosition(2, 3)); }), kMapStyle);
  EXPECT_TRUE(script.messages().isEmpty());

  office.Call([&] { Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true); });
  ResetServers();
}

}  // namespace
