// The inspector grid's view as a user drives it with real mouse and key events: one click on a value, or
// typing on a focused row, edits it; Enter commits, Escape cancels; the open editor holds the focus and
// answers assistive technology with the row's caption.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/InspectorGrid.h"
#include "platform/ui/InspectorView.h"

namespace {

using K = TInspectorItemKind;

class InspectorView : public ::testing::Test {
protected:
    void SetUp() override
    {
        Width = Grid.AddItem(nullptr, K::Text, QStringLiteral("Width"));
        Width->SetValue(QStringLiteral("100"));
        Caption = Grid.AddItem(nullptr, K::Text, QStringLiteral("Caption"));
        Caption->SetValue(QStringLiteral("OK"));
        Action = Grid.AddItem(nullptr, K::Combo, QStringLiteral("Action"));
        Action->Lines = {QStringLiteral("Beep"), QStringLiteral("Blink")};
        Action->EditableList = true;
        Grid.OnChange = [this](TInspectorItem& item, const QString& value) {
            Changes << item.Caption() + QLatin1Char('=') + value;
        };
        View = std::make_unique<TInspectorView>(Grid);
        View->resize(360, 240);
        View->show();
        View->activateWindow();
        QApplication::setActiveWindow(View.get());
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QPoint CellCentre(TInspectorItem* item, int column) const
    {
        return View->visualRect(View->Model()->IndexOf(item, column)).center();
    }
    // One click on a cell; the view's double-click wait is over before the next step.
    void ClickCell(TInspectorItem* item, int column)
    {
        QTest::mouseClick(View->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(item, column));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        Settle();
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    TInspectorGrid Grid;
    TInspectorItem* Width = nullptr;
    TInspectorItem* Caption = nullptr;
    TInspectorItem* Action = nullptr;
    QStringList Changes;
    std::unique_ptr<TInspectorView> View;
};

} // namespace

TEST_F(InspectorView, OneClickOnAValueEditsItAndEnterCommits)
{
    ClickCell(Width, 1);
    auto* edit = qobject_cast<QLineEdit*>(Focus());
    ASSERT_NE(edit, nullptr) << "the editor has no focus";
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    // The editor is what assistive technology sees focused, named after its row.
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Width"));
    EXPECT_TRUE(focused->state().focused);
    // End goes to the end of the text, not to the end of the tree; the typed text lands in the editor.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1005"));
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Width->Value(), QStringLiteral("1005"));
    EXPECT_EQ(Changes, QStringList{QStringLiteral("Width=1005")});
    // The editor closed and the view has the focus back.
    EXPECT_EQ(Focus(), View.get());
}

TEST_F(InspectorView, EscapeCancelsTheEntry)
{
    ClickCell(Caption, 1);
    auto* edit = qobject_cast<QLineEdit*>(Focus());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("Cancel"));
    EXPECT_EQ(edit->text(), QStringLiteral("Cancel")); // the first key replaced the value
    QTest::keyClick(edit, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Caption->Value(), QStringLiteral("OK"));
    EXPECT_TRUE(Changes.isEmpty());
    EXPECT_EQ(Focus(), View.get());
}

TEST_F(InspectorView, TypingOnAFocusedRowEditsItsValueWhicheverColumnIsCurrent)
{
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        Changes.clear();
        View->setFocus();
        View->selectionModel()->setCurrentIndex(View->Model()->IndexOf(Width, column), QItemSelectionModel::ClearAndSelect);
        Settle();
        if (Focus() != View.get()) // the value column opens its editor at once
            QTest::keyClick(Focus(), Qt::Key_Escape);
        Settle();
        ASSERT_EQ(Focus(), View.get());
        // Each key goes where the focus is, as the user's keys do.
        QTest::keyClick(Focus(), '4');
        QTest::keyClick(Focus(), '2');
        auto* edit = qobject_cast<QLineEdit*>(Focus());
        ASSERT_NE(edit, nullptr) << "typing opened no editor";
        EXPECT_EQ(edit->text(), QStringLiteral("42"));
        QTest::keyClick(edit, Qt::Key_Enter);
        Settle();
        EXPECT_EQ(Width->Value(), QStringLiteral("42"));
        EXPECT_EQ(Changes, QStringList{QStringLiteral("Width=42")});
        Width->SetValue(QStringLiteral("100"));
    }
}

TEST_F(InspectorView, AClickElsewhereCommitsAndAnEditableListTakesATypedName)
{
    ClickCell(Action, 1);
    auto* combo = qobject_cast<QComboBox*>(Focus());
    ASSERT_NE(combo, nullptr) << "the list's editor has no focus";
    ASSERT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->count(), 2);
    QTest::keyClicks(combo, QStringLiteral("Ring"));
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Action->Value(), QStringLiteral("Ring"));
    EXPECT_EQ(Action->Lines.size(), 2); // a typed name is no new line of the list

    // A click on another row's value ends the entry under way with its text.
    ClickCell(Width, 1);
    auto* edit = qobject_cast<QLineEdit*>(Focus());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("77"));
    ClickCell(Caption, 1);
    EXPECT_EQ(Width->Value(), QStringLiteral("77"));
}

// A font name typed with blanks, in any letter case, chooses its line: the blank neither opens the list nor
// picks the first line it would complete to; a name the list does not hold changes nothing.
TEST_F(InspectorView, AFontNameIsTypedWithBlanks)
{
    TInspectorItem* font = Grid.AddItem(nullptr, K::FontName, QStringLiteral("Font Name"));
    font->Lines = {QStringLiteral("DejaVu Math TeX Gyre"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Tahoma")};
    font->SetItemIndex(3);
    Settle();
    struct TCase {
        const char* Typed;
        const char* Value;
    } cases[] = {{"DejaVu Sans", "DejaVu Sans"},
                 {"dejavu sans mono", "DejaVu Sans Mono"},
                 {"DejaVu Sans", "DejaVu Sans"},
                 {"No Such Font", "DejaVu Sans"}};
    for (const TCase& c : cases) {
        Changes.clear();
        ClickCell(font, 1);
        auto* combo = qobject_cast<QComboBox*>(Focus());
        ASSERT_NE(combo, nullptr) << c.Typed;
        ASSERT_TRUE(combo->isEditable()) << c.Typed;
        QTest::keyClicks(combo, QString::fromLatin1(c.Typed));
        EXPECT_FALSE(combo->view()->isVisible()) << c.Typed << ": the list opened";
        EXPECT_TRUE(combo->currentText().startsWith(QString::fromLatin1(c.Typed), Qt::CaseInsensitive)) << c.Typed;
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
        EXPECT_EQ(font->Value(), QString::fromLatin1(c.Value)) << c.Typed;
        EXPECT_EQ(font->Lines.size(), 4) << c.Typed;
        if (QString::fromLatin1(c.Value) == QLatin1String("DejaVu Sans Mono")) {
            EXPECT_EQ(Changes, QStringList{QStringLiteral("Font Name=DejaVu Sans Mono")});
        }
    }
}
