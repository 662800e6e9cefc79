// The technical-data dialog: which key lands in which field, numbers that
// fit five characters, the changed flag and closing, and its access gate.
#include "test_grundlagen_hilfen.h"
#include "app/GrundlagenDLG.h"
#include "app/Strombau.h"
#include "common/TestSupport.h"
#include "grid/CellGrid.h"
#include "platform/CurrencyEdit.h"
#include "platform/IniFile.h"
#include "support/PasswordDialogs.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shorthand for the singleton that scripts the answers to messages and modal forms. Tests queue
// what must appear with expectMessage or expectForm, check with verifyDone that all of it was
// used, and read asked() for what was shown, in order.
ScriptedAnswerer& answerer() { return ScriptedAnswerer::instance(); }

// A value of at most five characters, different for every key index.
QString distinct(int i, int lead = 0) { return QStringLiteral("%1,%2").arg(lead).arg(i + 1, 3, 10, QLatin1Char('0')); }

// The technical sections with value(i) for key i, and lines the dialog
// does not own around them.
QByteArray valueFile(const std::function<QString(int)>& value)
{
    // The lines before the technical sections ([Userdaten], a comment, a blank line) and the
    // trailing [HL] section do not belong to the dialog. They let a save test check that such
    // lines come back byte for byte. Every line ends in CRLF.
    QByteArray out = "; Werte zur Berechnung\r\n[Userdaten]\r\nFirma=Lueftung GmbH\r\nTip=0\r\n\r\n";
    // A default TTechnikDaten gives the ordered key list and the section of each index. A header
    // is written whenever the section differs from the previous index, so the keys of one section
    // must be consecutive or that header repeats.
    const TTechnikDaten keys;
    QString section;
    for (int i = 0; i < keys.Count(); ++i) {
        if (keys.Section(i) != section) {
            section = keys.Section(i);
            out += "[" + section.toLatin1() + "]\r\n";
            // Puts a comment line inside the first technical section, so a save has to keep a
            // comment that sits among the keys it rewrites.
            if (i == 0) out += "; Rauhigkeit in mm\r\n";
        }
        // With distinct, index 0 gives "EBlech-style" lines such as key=0,001, and index 105 gives
        // 0,106. Every value has five characters, so each one fits the dialog's limit.
        out += keys.Key(i).toLatin1() + "=" + value(i).toLatin1() + "\r\n";
    }
    out += "[HL]\r\nHL=Kopfzeile\r\n";
    return out;
}

// `file` with the value of every technical key replaced by value(i).
QByteArray withValues(const QByteArray& file, const std::function<QString(int)>& value)
{
    // Rebuilds a file the way a save that only changes technical values should. Other lines,
    // comments, the order of lines and the line endings are kept.
    const TTechnikDaten keys;
    // Splitting on '\n' leaves each line with its trailing '\r'. That is why a replaced line gets
    // "\r" appended before the join.
    QList<QByteArray> lines = file.split('\n');
    QString section;
    for (QByteArray& line : lines) {
        // Takes the text between the brackets, for example "[Material]\r" gives "Material". Lines
        // that follow are then matched against that section.
        if (line.startsWith('[')) section = QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
        const int eq = line.indexOf('=');
        // Headers, comments and blank lines have no '=' and pass through unchanged.
        if (eq < 0) continue;
        const QString key = QString::fromLatin1(line.left(eq));
        // A key is replaced only when both its name and its section match. A key of the same name
        // in a section the dialog does not own stays as it was.
        for (int i = 0; i < keys.Count(); ++i)
            if (keys.Key(i) == key && keys.Section(i) == section) line = key.toLatin1() + "=" + value(i).toLatin1() + "\r";
    }
    return lines.join('\n');
}

// The base fixture supplies the temporary program folder, the dialog held in dlg, and open().
// open() shows the dialog and runs a callback on it, optionally with the messages expected while
// it opens.
class GrundlagenTest : public grundlagen_test::GrundlagenDialogTest {
protected:
    // The folder starts without a value file.
    void SetUp() override { dlg = std::make_unique<TGrundlagenForm>(); }

    // The value file's path inside the temporary folder.
    QString dat() const { return folder.file(QStringLiteral("SBWert.Dat")); }
    // Gives empty bytes when the file does not exist yet, so a test can compare before anything
    // was ever saved.
    QByteArray fileBytes() const { return QFile::exists(dat()) ? folder.read(QStringLiteral("SBWert.Dat")) : QByteArray(); }

    // Types `text` into cell (col, row) of `grid` through its editor.
    static void typeIntoCell(TCellGrid* grid, int col, int row, const QString& text)
    {
        // Key clicks go to the focus widget, so the tab page that holds the grid has to be current
        // before the grid can take focus.
        auto* pages = grid->window()->findChild<QTabWidget*>(QStringLiteral("VorgabenPageControl"));
        pages->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
        // Lets the focus change settle before a cell is selected.
        QApplication::processEvents();
        grid->SetCol(col);
        grid->SetRow(row);
        // The first key opens the grid's in-place editor and takes focus. Each later key is
        // therefore sent to whatever holds focus at that moment, not to the grid.
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            // toLatin1 limits typed text to Latin-1 characters, which covers digits, commas and
            // letters.
            QTest::keyClick(target, ch.toLatin1());
        }
        // The editor must still be open afterwards. The typed text stays uncommitted, and each
        // test decides how it ends: Return, a save, or closing the dialog.
        ASSERT_TRUE(grid->EditorVisible()) << grid->objectName().toStdString();
    }

    // Sends Alt+S the way a user would, to the focused widget or to the dialog when nothing has
    // focus. The focused field is not left first.
    static void altS(QWidget* d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_S, Qt::AltModifier); }
};

// ---- which key lands where -------------------------------------------------------

TEST_F(GrundlagenTest, EveryTechnicalKeyHasAFieldOfItsOwn)
{
    const TTechnikDaten keys;
    // ASSERT rather than EXPECT, because the uniqueness count at the end of the test depends on
    // this number.
    ASSERT_EQ(keys.Count(), 106);
    QSet<QString> fields;
    for (int i = 0; i < keys.Count(); ++i) {
        const TGrundlagenForm::TFeld f = dlg->FeldVon(keys.Key(i));
        // Every key must reach either an edit or a grid cell.
        ASSERT_TRUE(f.edit || f.grid) << keys.Key(i).toStdString();
        if (f.grid) {
            // A key's cell must lie outside the fixed heading rows and columns, and inside the
            // grid.
            EXPECT_GE(f.col, f.grid->FixedCols()) << keys.Key(i).toStdString();
            EXPECT_GE(f.row, f.grid->FixedRows()) << keys.Key(i).toStdString();
            EXPECT_LT(f.col, f.grid->ColCount());
            EXPECT_LT(f.row, f.grid->RowCount());
        }
        // An edit is identified by its object name, a cell by its grid's name plus its column and
        // row. A set of 106 entries therefore proves that no two keys share a field.
        fields.insert(f.edit ? f.edit->objectName()
                             : QStringLiteral("%1(%2,%3)").arg(f.grid->objectName()).arg(f.col).arg(f.row));
    }
    EXPECT_EQ(fields.size(), 106);
    // Keys of the calculation's spelling find the same fields.
    EXPECT_EQ(dlg->FeldVon(QStringLiteral("zabzw907")).grid, dlg->ZetaAbzweigGrid);
}

TEST_F(GrundlagenTest, LoadingShowsEveryKeyInItsFieldAndIsNoChange)
{
    // Each key gets its own value, so a value that lands in the wrong field shows up as a
    // mismatch.
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
    open([&](TGrundlagenForm* d) {
        const TTechnikDaten keys;
        for (int i = 0; i < keys.Count(); ++i) {
            const TGrundlagenForm::TFeld f = d->FeldVon(keys.Key(i));
            // Edits are compared by number: distinct(i) reads as (i+1)/1000, for example 0,001 for
            // index 0. Grid cells are compared as text.
            if (f.edit)
                EXPECT_DOUBLE_EQ(f.edit->Value(), (i + 1) / 1000.0) << keys.Key(i).toStdString();
            else
                EXPECT_EQ(f.grid->Cells(f.col, f.row), distinct(i)) << keys.Key(i).toStdString();
        }
        // Two cells checked by their place on the form.
        const int abzw907 = keys.Key(0).isEmpty() ? -1 : [&] {
            // Looks up the index of ZAbzw907, whose cell is then checked by its place on the form.
            for (int i = 0; i < keys.Count(); ++i)
                if (keys.Key(i) == QLatin1String("ZAbzw907")) return i;
            return -1;
        }();
        ASSERT_GE(abzw907, 0);
        // Row 0 and column 0 hold headings. The value sits at column 7 under "3,0" and at row 1
        // beside "90 °". Those headings are also part of the cell's name in refusal messages.
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), distinct(abzw907));
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 0), QStringLiteral("3,0"));
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(0, 1), QStringLiteral("90 °"));
        for (int i = 0; i < keys.Count(); ++i)
            if (keys.Key(i) == QLatin1String("ZRedErwK15")) {
                EXPECT_EQ(d->ZetaRedKonWeitGrid->Cells(3, 3), distinct(i));
            }
        EXPECT_EQ(d->ZetaRedKonWeitGrid->Cells(3, 0), QStringLiteral("10°"));
        EXPECT_EQ(d->ZetaRedKonWeitGrid->Cells(0, 3), QStringLiteral("f= 0,25"));
        // A roughness shows the value it has in the file.
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,001"));
        // FlexrohrEdit is index 1 and so holds 0,002. Both edits show the file's three decimals,
        // not a rounded two.
        EXPECT_EQ(d->FlexrohrEdit->DisplayText(), QStringLiteral("0,002"));
        // Name cells, not editable.
        EXPECT_EQ(d->ZubehoerGrid->Cells(0, 0), QStringLiteral("Einbauteile"));
        EXPECT_EQ(d->ZubehoerGrid->Cells(0, 1), QStringLiteral("selbstt. Verschlussklappe(n)"));
        EXPECT_EQ(d->ZubehoerGrid->Cells(2, 3), QStringLiteral("WW-Heizregiser Kanal"));
        EXPECT_EQ(d->ZubehoerGrid->Cells(2, 6), QStringLiteral("Kanalschalldämpfer"));
        // Columns 0 and 2 hold names and cannot be edited. Column 3 holds values and can.
        EXPECT_FALSE(d->ZubehoerGrid->EditCell(0, 2));
        EXPECT_FALSE(d->ZubehoerGrid->EditCell(2, 2));
        EXPECT_TRUE(d->ZubehoerGrid->EditCell(3, 2));
        // The dialog opens on the defaults tab, with focus on the first roughness edit.
        EXPECT_EQ(d->VorgabenPageControl->currentWidget(), d->VorgabenTab);
        EXPECT_EQ(QApplication::focusWidget(), d->BlechGefalztEdit);
        // Loading changed nothing: no save button, no question.
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        EXPECT_FALSE(d->Geaendert());
        // No answer is queued here, so the test relies on closing without a question.
        d->CloseBtn->click();
    });
}

TEST_F(GrundlagenTest, SavingWritesEveryFieldUnderItsKeyAndLeavesTheOtherLines)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    open([&](TGrundlagenForm* d) {
        const TTechnikDaten keys;
        for (int i = 0; i < keys.Count(); ++i) {
            const TGrundlagenForm::TFeld f = d->FeldVon(keys.Key(i));
            // Each field gets 1,00i, which still has five characters, so every value passes the
            // check.
            if (f.edit) f.edit->setText(distinct(i, 1));
            else f.grid->SetCells(f.col, f.row, distinct(i, 1));
        }
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        d->SaveBtn->click();
        // A successful save disables the button again, so the following close asks nothing.
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();  // saved: no question
    });
    // Only the technical values differ from the original: headers, the comments, [Userdaten], [HL]
    // and the CRLF endings are written back unchanged.
    EXPECT_EQ(fileBytes(), withValues(original, [](int i) { return distinct(i, 1); }));
    // And the next opening shows what was saved.
    open([&](TGrundlagenForm* d) {
        // Compared with what the dialog's constants report, not with a literal. The reopened
        // dialog therefore has to agree with its own reading of the file.
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), d->Konstanten().Value(QStringLiteral("ZAbzw907")));
        // distinct(6, 1) is 1,007, the value saved for EtaVentilator.
        EXPECT_DOUBLE_EQ(d->EtaVentilatorEdit->Value(), 1.007);
        d->CloseBtn->click();
    });
}

// ---- numbers ------------------------------------------------------------------------

TEST_F(GrundlagenTest, NumbersAreTakenOnlyWhenTheirValueFitsFiveCharactersWhole)
{
    using P = TGrundlagenForm::TPruefung;
    // Each case gives the text, the expected result and the cut text written on Ok. The cut text
    // is checked only for Ok cases.
    const struct {
        const char* text;
        P result;
        const char* written;
    } cases[] = {
        {"0,015", P::Ok, "0,015"},  {"0,5", P::Ok, "0,5"},       {"2", P::Ok, "2"},
        {"", P::Ok, ""},            {"1E-5", P::Ok, "1E-5"},     {" 0,5 ", P::Ok, "0,5"},
        {"12345", P::Ok, "12345"},  {"-0,01", P::Ok, "-0,01"},   {"0,150", P::Ok, "0,150"},
        // zeros that change nothing may go
        {"1,50000", P::Ok, "1,5"},  {"0,15000", P::Ok, "0,15"},  {"0002,5", P::Ok, "2,5"},
        {"7,000", P::Ok, "7,000"},  {"7,0000", P::Ok, "7"},
        // a digit that counts may not
        {"0,1234", P::ZuLang, ""},  {"0,0015", P::ZuLang, ""},   {"12,345", P::ZuLang, ""},
        {"-0,015", P::ZuLang, ""},  {"123456", P::ZuLang, ""},   {"1,5E-6", P::ZuLang, ""},
        {"0,00001", P::ZuLang, ""}, {",1234", P::ZuLang, ""},    {"0,12340", P::ZuLang, ""},
        {"abc", P::KeineZahl, ""},  {"1.5", P::KeineZahl, ""},   {"0,1x", P::KeineZahl, ""},
    };
    for (const auto& c : cases) {
        QString cut;
        EXPECT_EQ(TGrundlagenForm::PruefeWert(QString::fromLatin1(c.text), &cut), c.result) << c.text;
        if (c.result == P::Ok) {
            EXPECT_EQ(cut, QString::fromLatin1(c.written)) << c.text;
        }
    }
}

TEST_F(GrundlagenTest, ZerosThatChangeNothingAreStoredAsTheHelpSays)
{
    // What "Speichern" writes for a value typed with zeros that change
    // nothing, in a field (left before saving) and in a cell, and the help's
    // words for it.
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
    QString help;
    {
        // The help page is read from the source tree. Each run of whitespace becomes one space, so
        // the phrase is found however the HTML wraps it.
        QFile f(SourceDir() + QStringLiteral("/data/Strombaurechner.html"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        help = QString::fromUtf8(f.readAll()).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    }
    open([&](TGrundlagenForm* d) {
        const struct {
            TCurrencyEdit* edit;  // or a cell of the branches' table
            int col, row;
            const char* typed;
            const char* section;
            const char* key;
            const char* stored;
            const char* helpWords;
        } cases[] = {
            {d->BlechGefalztEdit, 0, 0, "00,65", "Material", "EBlech", "0,65", "in einem Feld wird %1 als %2 gespeichert"},
            {nullptr, 7, 1, "00,65", "Zeta-Abzweig", "ZAbzw907", "00,65", "in einer Zelle wird %1 als %2 gespeichert"},
            {nullptr, 6, 1, "0,1500", "Zeta-Abzweig", "ZAbzw906", "0,15", "(%1 wird als %2 übernommen)"},
        };
        for (const auto& c : cases) {
            if (c.edit) {
                c.edit->setFocus();
                c.edit->selectAll();
                QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
                // Moving focus to the button leaves the edit or closes the cell editor before the
                // click, so that the normal leave handling runs first.
                d->SaveBtn->setFocus();
            } else {
                typeIntoCell(d->ZetaAbzweigGrid, c.col, c.row, QString::fromLatin1(c.typed));
                d->SaveBtn->setFocus();
            }
        }
        d->SaveBtn->click();
        const TIniFile ini(dat());
        for (const auto& c : cases) {
            const QString stored = ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString());
            EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.typed;
            // Fills the help phrase with the typed text and the stored value. The test fails if
            // the help's example and the stored value disagree.
            const QString words = QString::fromUtf8(c.helpWords).arg(QString::fromLatin1(c.typed), stored);
            EXPECT_TRUE(help.contains(words)) << words.toStdString();
        }
        d->CloseBtn->click();
    });
}

TEST_F(GrundlagenTest, TypedNumbersSurviveOrAreRefusedBeforeAnythingIsWritten)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    open([&](TGrundlagenForm* d) {
        // Typed into the edits as a user does, each field left before saving.
        const struct {
            TCurrencyEdit* edit;
            const char* typed;
            const char* key;
            const char* written;
        } edits[] = {
            {d->BlechGefalztEdit, "0,015", "EBlech", "0,015"}, {d->FlexrohrEdit, "0,5", "EFlex", "0,5"},
            {d->GemauertEdit, "2", "EEGemauert", "2"},          {d->HolzkanalEdit, "1,50000", "EHolz", "1,5"},
        };
        for (const auto& e : edits) {
            e.edit->setFocus();
            e.edit->selectAll();
            QTest::keyClicks(e.edit, QString::fromLatin1(e.typed));
        }
        d->SaveBtn->setFocus();  // the last field is left too
        // "12,3400" is left in an open cell editor. The save commits it and cuts it to "12,34",
        // both in the file and in the cell.
        typeIntoCell(d->ZetaAbzweigGrid, 7, 1, QStringLiteral("12,3400"));
        d->SaveBtn->click();
        TIniFile ini(dat());
        for (const auto& e : edits)
            EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QString::fromLatin1(e.key), QString()),
                      QString::fromLatin1(e.written))
                << e.typed;
        EXPECT_EQ(ini.ReadString(QStringLiteral("Zeta-Abzweig"), QStringLiteral("ZAbzw907"), QString()),
                  QStringLiteral("12,34"));
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), QStringLiteral("12,34"));
        // The edits show what was written.
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,015"));
        // The file holds "1,5", but the edit pads its display to two decimals.
        EXPECT_EQ(d->HolzkanalEdit->DisplayText(), QStringLiteral("1,50"));

        // A value that does not fit: refused, naming the field; nothing
        // written, and the edit has its value back.
        const QByteArray saved = fileBytes();
        const QString beton = d->BetonkanalEdit->text();
        // setText changes the text without leaving the field. The refusal therefore has to come
        // from the save itself.
        d->BetonkanalEdit->setText(QStringLiteral("123456"));
        // A valid change goes in alongside the bad one. The unchanged file afterwards shows the
        // save writes nothing at all when one field is refused.
        d->ZetaBogenGlattGrid->SetCells(2, 1, QStringLiteral("0,7"));
        answerer().expectMessage(
            QStringLiteral("Das Feld „Betonkanäle roh“ nimmt höchstens fünf Zeichen auf: „123456“ wird nicht übernommen."),
            mrOk);
        d->SaveBtn->click();
        answerer().verifyDone();
        EXPECT_EQ(fileBytes(), saved);
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        // The refused edit gets back its earlier text, and the button stays enabled.
        EXPECT_EQ(d->BetonkanalEdit->text(), beton);
        d->BetonkanalEdit->setText(QStringLiteral("2"));

        // A cell whose text is no number (a paste, say) stops the save too.
        for (const char* bad : {"abc", "1.5"}) {
            // SetCells bypasses the cell editor, so only the save sees the bad text. The message
            // names the table, the row and column headings, and the quoted text.
            d->ZetaRedKonWeitGrid->SetCells(3, 3, QString::fromLatin1(bad));
            answerer().expectMessage(QStringLiteral("Erweiterung konisch, f= 0,25 / 10°: \"%1\"").arg(QLatin1String(bad)));
            d->SaveBtn->click();
            answerer().verifyDone();
            EXPECT_EQ(fileBytes(), saved);
        }
        // An empty cell passes the check and is saved as an empty value.
        d->ZetaRedKonWeitGrid->SetCells(3, 3, QString());
        d->SaveBtn->click();
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();
    });
    TIniFile ini(dat());
    // ZBog2 was set before the refused saves and is written by the later successful one, so the
    // refusals lost no pending change.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zeta-Bogen"), QStringLiteral("ZBog2"), QString()), QStringLiteral("0,7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zeta-Red-Konisch"), QStringLiteral("ZRedErwK15"), QString()), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EBeton"), QString()), QStringLiteral("2"));
}

TEST_F(GrundlagenTest, ACellRefusesWhatIsNoNumberWhenItsEditEnds)
{
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
    open([&](TGrundlagenForm* d) {
        const QString before = d->ZetaBogenSegmentGrid->Cells(6, 2);
        // Two texts are no numbers and two are too long. Each one is refused when the editor
        // closes, with a message naming the table.
        for (const char* typed : {"abc", "1.5", "123456", "0,1234"}) {
            typeIntoCell(d->ZetaBogenSegmentGrid, 6, 2, QString::fromLatin1(typed));
            answerer().expectMessage(QStringLiteral("Segmentbogen gefalzt, 5 Seg."));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            answerer().verifyDone();
            EXPECT_EQ(d->ZetaBogenSegmentGrid->Cells(6, 2), before) << typed;
            // Closes the editor before the next round. Otherwise the next typeIntoCell would type
            // into the editor that is still open.
            d->ZetaBogenSegmentGrid->commitEdit();
        }
        // A good value is taken.
        typeIntoCell(d->ZetaBogenSegmentGrid, 6, 2, QStringLiteral("0,25"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d->ZetaBogenSegmentGrid->Cells(6, 2), QStringLiteral("0,25"));
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        // The good value counts as a change, so closing asks whether to save. No discards the
        // change.
        answerer().expectMessage(QStringLiteral("Wollen Sie die Änderungen jetzt speichern?"), mrNo);
        d->CloseBtn->click();
    });
}

TEST_F(GrundlagenTest, AValueThatDoesNotFitIsRefusedWhereItIsLeftAndTheFieldKeepsItsValue)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    // Builds the exact refusal text from the field's label and the typed value.
    auto refusal = [](const QString& field, const QString& value) {
        return QStringLiteral("Das Feld „%1“ nimmt höchstens fünf Zeichen auf: „%2“ wird nicht übernommen.").arg(field, value);
    };
    auto typeInto = [](TCurrencyEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    // Alt+S clicks the button after a short show of the press.
    auto altSAndWait = [&](TGrundlagenForm* d, const std::function<bool()>& done) {
        altS(d);
        // Polls for up to 100 × 10 ms, about one second, because the shortcut clicks the button
        // only after a short show of the press.
        for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(10);
    };
    open([&](TGrundlagenForm* d) {
        // Left with Tab: refused, the old value stays.
        typeInto(d->BlechGefalztEdit, QStringLiteral("0,1234"));
        answerer().expectMessage(refusal(QStringLiteral("Blechkanäle gefalzt"), QStringLiteral("0,1234")));
        QTest::keyClick(d->BlechGefalztEdit, Qt::Key_Tab);
        answerer().verifyDone();
        // The refusal is an error message, and the focus still moves on. The edit returns to the
        // file's "0,001" for index 0.
        EXPECT_EQ(answerer().asked().back().type, mtError);
        EXPECT_NE(QApplication::focusWidget(), d->BlechGefalztEdit);
        EXPECT_EQ(d->BlechGefalztEdit->text(), QStringLiteral("0,001"));
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,001"));
        // Alt+S with the focus still inside: refused; the file keeps its value.
        typeInto(d->EtaVentilatorEdit, QStringLiteral("0,5555"));
        answerer().expectMessage(refusal(QStringLiteral("Wirkungsgrad Ventilator η"), QStringLiteral("0,5555")));
        const size_t asked = answerer().asked().size();
        altSAndWait(d, [&] { return answerer().asked().size() > asked; });
        answerer().verifyDone();
        EXPECT_EQ(fileBytes(), original);
        // The refused value is not written, and the edit returns to "0,007" for index 6. The
        // earlier change keeps the button enabled.
        EXPECT_EQ(d->EtaVentilatorEdit->text(), QStringLiteral("0,007"));
        EXPECT_TRUE(d->SaveBtn->isEnabled());

        // A value that fits is shown and written as it is.
        typeInto(d->BlechGefalztEdit, QStringLiteral("0,015"));
        QTest::keyClick(d->BlechGefalztEdit, Qt::Key_Tab);
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,015"));
        // A zeta cell: refused when its editor closes, a good value kept.
        const QString zeta = d->ZetaAbzweigGrid->Cells(7, 1);
        typeIntoCell(d->ZetaAbzweigGrid, 7, 1, QStringLiteral("0,1234"));
        // The cell's name in the message is the table caption followed by its row and column
        // headings, which are "90 °" and "3,0" here.
        answerer().expectMessage(refusal(QStringLiteral("Abzweig Luftstrom-Trennung, 90 ° / 3,0"), QStringLiteral("0,1234")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        answerer().verifyDone();
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), zeta);
        d->ZetaAbzweigGrid->commitEdit();
        typeIntoCell(d->ZetaAbzweigGrid, 7, 1, QStringLiteral("0,15"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), QStringLiteral("0,15"));
        // The button turning disabled marks the end of the save.
        altSAndWait(d, [&] { return !d->SaveBtn->isEnabled(); });
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();
    });
    TIniFile ini(dat());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EBlech"), QString()), QStringLiteral("0,015"));
    // The refused ventilator value never reaches the file; the file keeps "0,007".
    EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EtaVentilator"), QString()), QStringLiteral("0,007"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zeta-Abzweig"), QStringLiteral("ZAbzw907"), QString()), QStringLiteral("0,15"));
    // Opened again, the edit shows the value as it was written.
    open([&](TGrundlagenForm* d) {
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,015"));
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), QStringLiteral("0,15"));
        d->CloseBtn->click();
    });
}

TEST_F(GrundlagenTest, AnEditThatHoldsNoNumberIsRefusedAndKeepsItsValue)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    const QString notANumber = QStringLiteral("ist kein gültiger Wert");
    open([&](TGrundlagenForm* d) {
        const QString flex = d->FlexrohrEdit->text();
        // Makes sure the restored value differs from a reset to zero, so the later check can tell
        // the two apart.
        ASSERT_NE(flex, QStringLiteral("0,00"));
        // A stray minus is not typed; a text that is no number all the same
        // (from the value file) is refused as the field is left with Tab.
        d->FlexrohrEdit->setFocus();
        d->FlexrohrEdit->selectAll();
        QTest::keyClicks(d->FlexrohrEdit, QStringLiteral("5-"));
        // The edit drops a minus typed after a digit. setText on the next line places the bad text
        // there anyway.
        EXPECT_EQ(d->FlexrohrEdit->text(), QStringLiteral("5"));
        d->FlexrohrEdit->setText(QStringLiteral("5-"));
        answerer().expectMessage(QStringLiteral("Flex-Schläuche"));
        QTest::keyClick(d->FlexrohrEdit, Qt::Key_Tab);
        answerer().verifyDone();
        // The message contains both the field's label "Flex-Schläuche" and the phrase saying the
        // value is not valid.
        EXPECT_TRUE(answerer().asked().back().text.contains(notANumber)) << answerer().asked().back().text.toStdString();
        EXPECT_EQ(d->FlexrohrEdit->text(), flex);
        // Saving with such a text still in the edit writes nothing.
        d->HolzkanalEdit->setText(QStringLiteral("x1"));
        answerer().expectMessage(notANumber);
        // SaveBtnClick reports success as a bool and gives false when a field holds no number.
        // Nothing is written in that case.
        EXPECT_FALSE(d->SaveBtnClick());
        answerer().verifyDone();
        EXPECT_EQ(fileBytes(), original);
        d->HolzkanalEdit->setText(QStringLiteral("0,5"));
        // An empty edit stands for 0.
        d->GemauertEdit->setText(QString());
        // An empty edit passes and is stored as "0" (see below).
        EXPECT_TRUE(d->SaveBtnClick());
        TIniFile ini(dat());
        // The Tab refusal restored the old Flex value, and that value is what gets saved.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EFlex"), QString()), flex);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EHolz"), QString()), QStringLiteral("0,5"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EEGemauert"), QString()), QStringLiteral("0"));
        d->CloseBtn->click();
    });
}

TEST_F(GrundlagenTest, NumbersPastedIntoACellTakeTheLastSeparatorAsDecimal)
{
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
    open([&](TGrundlagenForm* d) {
        TCellGrid* grid = d->ZetaRedKonWeitGrid;
        // On the selected cell ...
        d->VorgabenPageControl->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
        QApplication::processEvents();
        grid->SetCol(2);
        grid->SetRow(2);
        // On a selected cell with no editor open, the paste replaces the cell. The last separator
        // becomes the decimal comma.
        QGuiApplication::clipboard()->setText(QStringLiteral("0.25"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("0,25"));
        // ... and into the open editor.
        typeIntoCell(grid, 3, 2, QStringLiteral("1"));
        // Pasted into an editor that holds "1". The last separator, '.', becomes the comma and the
        // earlier ',' is dropped, which gives "1001,5".
        QGuiApplication::clipboard()->setText(QStringLiteral(",001.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("1001,5"));
        grid->InplaceEditor()->selectAll();
        // With the editor's text selected, "1.2,5" replaces it. The '.' is dropped and the last
        // separator, ',', stays, which gives "12,5".
        QGuiApplication::clipboard()->setText(QStringLiteral("1.2,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("12,5"));
        // A pasted roughness the same way.
        QGuiApplication::clipboard()->setText(QStringLiteral("0.015"));
        d->VorgabenPageControl->setCurrentWidget(d->VorgabenTab);
        d->FlexrohrEdit->setFocus();
        d->FlexrohrEdit->selectAll();
        // The roughness edit converts a paste the same way, and the paste counts as a change, so
        // closing asks.
        QTest::keyClick(d->FlexrohrEdit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d->FlexrohrEdit->text(), QStringLiteral("0,015"));
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrNo);
        d->CloseBtn->click();
    });
}

// ---- flag and closing ------------------------------------------------------------------

TEST_F(GrundlagenTest, ClosingAfterTypingAsksUntilSaved)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    open([&](TGrundlagenForm* d) {
        typeIntoCell(d->ZetaAbzweigGrid, 7, 1, QStringLiteral("4,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // Return committed the cell, so closing asks. No leaves the file untouched.
        answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!"), mrNo);
        d->CloseBtn->click();
    });
    EXPECT_EQ(fileBytes(), original);
    // The changed flag lives in the dialog object and outlives closing.
    EXPECT_TRUE(dlg->Geaendert());
    // The next opening: the file's value again, the button at once, and the question again.
    open([&](TGrundlagenForm* d) {
        // Reopening shows the file's value again, but the kept flag enables the button at once.
        // Escape asks the same question as the close button.
        EXPECT_EQ(d->ZetaAbzweigGrid->Cells(7, 1), d->Konstanten().Value(QStringLiteral("ZAbzw907")));
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrNo);
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    });
    EXPECT_EQ(fileBytes(), original);
    // Yes writes.
    open([&](TGrundlagenForm* d) {
        d->FlexrohrEdit->setText(QStringLiteral("3,5"));
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        // Yes on close() writes the file and clears the flag.
        d->close();
    });
    EXPECT_FALSE(dlg->Geaendert());
    EXPECT_EQ(TIniFile(dat()).ReadString(QStringLiteral("Material"), QStringLiteral("EFlex"), QString()),
              QStringLiteral("3,5"));
}

TEST_F(GrundlagenTest, AValueLeftInAnOpenCellEditorIsSavedByAltS)
{
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
    open([&](TGrundlagenForm* d) {
        typeIntoCell(d->ZubehoerGrid, 3, 6, QStringLiteral("2,5"));
        // Typing into an open editor already enables the button, before anything is committed.
        EXPECT_TRUE(d->SaveBtn->isEnabled()) << "typing is a change";
        altS(d);
        // The button's shortcut clicks it after a short show of the press.
        for (int i = 0; i < 100 && d->SaveBtn->isEnabled(); ++i) QTest::qWait(10);
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();
    });
    // The uncommitted text in cell (3, 6) is saved under zEinbauten12, so the save commits the
    // open editor first.
    EXPECT_EQ(TIniFile(dat()).ReadString(QStringLiteral("Zeta-Einbauten"), QStringLiteral("zEinbauten12"), QString()),
              QStringLiteral("2,5"));
    // And one left open at closing is saved by Yes.
    open([&](TGrundlagenForm* d) {
        // This cell is left open at closing as well. Answering Yes saves it under zEinbauten1.
        typeIntoCell(d->ZubehoerGrid, 1, 1, QStringLiteral("0,75"));
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        d->CloseBtn->click();
    });
    EXPECT_EQ(TIniFile(dat()).ReadString(QStringLiteral("Zeta-Einbauten"), QStringLiteral("zEinbauten1"), QString()),
              QStringLiteral("0,75"));
}

TEST_F(GrundlagenTest, AFailedWriteKeepsFlagButtonAndDialog)
{
    const QByteArray original = valueFile([](int i) { return distinct(i); });
    folder.write(QStringLiteral("SBWert.Dat"), original);
    // The file is made read-only for everyone, so the next write fails.
    QFile::setPermissions(dat(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    open([&](TGrundlagenForm* d) {
        d->EtaVentilatorEdit->setText(QStringLiteral("0,6"));
        answerer().expectMessage(QStringLiteral("kann nicht geschrieben werden"));
        d->SaveBtn->click();
        answerer().verifyDone();
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        // After the failed write, the button and the flag both stay set.
        EXPECT_TRUE(d->Geaendert());
        // Yes at closing with the same failure: the dialog stays with the value.
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        answerer().expectMessage(QStringLiteral("kann nicht geschrieben werden"));
        d->CloseBtn->click();
        answerer().verifyDone();
        // When the save after Yes fails, the dialog does not close and keeps the typed value.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->EtaVentilatorEdit->text(), QStringLiteral("0,6"));
        // Writable again: the save goes through.
        QFile::setPermissions(dat(), QFile::ReadOwner | QFile::WriteOwner);
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        d->CloseBtn->click();
    });
    EXPECT_EQ(TIniFile(dat()).ReadString(QStringLiteral("Material"), QStringLiteral("EtaVentilator"), QString()),
              QStringLiteral("0,6"));
}

TEST_F(GrundlagenTest, WithoutValueFileOneMessagePerOpeningAndSavingCreatesTheFile)
{
    open([&](TGrundlagenForm* d) {
        answerer().verifyDone();
        // Activating the dialog again repeats nothing.
        d->activateWindow();
        QApplication::processEvents();
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        d->activateWindow();
        QApplication::processEvents();
        // Two entries: the form itself and the single missing-file message. Activating the dialog
        // again, after another window had the focus, adds nothing.
        EXPECT_EQ(answerer().asked().size(), 2u);  // the form and the one message
        EXPECT_EQ(d->ZubehoerGrid->Cells(0, 1), QStringLiteral("selbstt. Verschlussklappe(n)"));
        EXPECT_EQ(d->VorgabenPageControl->currentWidget(), d->VorgabenTab);
        d->BlechGefalztEdit->setText(QStringLiteral("0,15"));
        d->SaveBtn->click();
        d->CloseBtn->click();
    }, {QStringLiteral("Datei für Konstante nicht vorhanden")});
    TIniFile ini(dat());
    // The first save creates the file with these eight sections in this order. None of the lines
    // around them from other tests appear.
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{"Material", "Zeta-Bogen", "Zeta-Flach-horizontal", "Zeta-Flach-vertikal", "Zeta-Abzweig",
                           "Zeta-Red-scharfk", "Zeta-Red-konisch", "Zeta-Einbauten"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Material"), QStringLiteral("EBlech"), QString()), QStringLiteral("0,15"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Zeta-Red-konisch")).size(), 24);
}

TEST_F(GrundlagenTest, BadMaterialValuesAreNamedInOneMessageAndEverythingElseIsShown)
{
    // Index 0 gets a text that is no number and index 3 gets an empty value. Every other key gets
    // its usual distinct value.
    folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) {
                     if (i == 0) return QStringLiteral("x");
                     if (i == 3) return QString();
                     return distinct(i);
                 }));
    open([&](TGrundlagenForm* d) {
        // The bad value shows as 0, displayed "0,00". The other material values and the grids load
        // normally.
        EXPECT_EQ(d->BlechGefalztEdit->Value(), 0.0);
        EXPECT_EQ(d->BlechGefalztEdit->DisplayText(), QStringLiteral("0,00"));
        EXPECT_DOUBLE_EQ(d->FlexrohrEdit->Value(), 0.002);
        EXPECT_DOUBLE_EQ(d->EtaVentilatorEdit->Value(), 0.007);
        EXPECT_EQ(d->ZetaBogenGlattGrid->Cells(1, 1), distinct(7));
        EXPECT_EQ(d->ZubehoerGrid->Cells(2, 6), QStringLiteral("Kanalschalldämpfer"));
        EXPECT_EQ(d->VorgabenPageControl->currentWidget(), d->VorgabenTab);
        d->CloseBtn->click();
    }, {QStringLiteral("EBlech = \"x\"\rEHolz = \"\"")});
}

// ---- the access gate ------------------------------------------------------------------

class GrundlagenGateTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        folder.write(QStringLiteral("SBWert.Dat"), valueFile([](int i) { return distinct(i); }));
        form = std::make_unique<TMainForm>();
        // The dialog is parented to the main form, so resetting the form in TearDown destroys it
        // too.
        form->GrundlagenForm = new TGrundlagenForm(form.get());
    }
    void TearDown() override
    {
        form.reset();
        // Runs after the form is gone, so every queued answer must have been used by the end of
        // the test.
        answerer().verifyDone();
    }

    // The password dialog is answered with `typed` (OK), or cancelled.
    void password(const QString& typed, bool ok = true)
    {
        // The callback gets the widget being shown. It types the code and returns OK or Cancel as
        // the form's result.
        answerer().expectForm([typed, ok](QWidget* w) {
            auto* p = qobject_cast<TPasswordForm*>(w);
            EXPECT_NE(p, nullptr);
            if (!p) return int(mrCancel);
            // The text must be empty each time, so each wrong code leads to a fresh, empty
            // password form.
            EXPECT_TRUE(p->PasswordEdit->text().isEmpty()) << "the code is asked afresh";
            p->PasswordEdit->setText(typed);
            return int(ok ? mrOk : mrCancel);
        });
    }
};

TEST_F(GrundlagenGateTest, WrongCodesAskAgainUntilTheRightOneShowsTheDialogOnce)
{
    // Codes that differ from the right one in case, trailing space or by being empty are refused:
    // the check is exact, with no trimming.
    for (const char* wrong : {"falsch", "", "qz-planung", "QZ-Planung "}) {
        password(QString::fromLatin1(wrong));
        answerer().expectMessage(QStringLiteral("Das Passwort ist falsch!!"));
    }
    password(QStringLiteral("QZ-Planung"));
    int shown = 0;
    answerer().expectForm([&](QWidget* w) {
        EXPECT_EQ(w, form->GrundlagenForm);
        ++shown;
        return int(mrOk);
    });
    // A single trigger loops through every wrong code until the right one is entered.
    form->mTechnik->trigger();
    answerer().verifyDone();
    EXPECT_EQ(shown, 1);
    const auto& asked = answerer().asked();
    // Ten entries: five password forms, four refusals and the dialog itself. Index 1 is the first
    // refusal, shown as information.
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_EQ(asked[1].type, mtInformation);
    EXPECT_EQ(asked[9].text, QStringLiteral("TGrundlagenForm"));
}

TEST_F(GrundlagenGateTest, CancellingThePasswordShowsNothing)
{
    password(QStringLiteral("QZ-Planung"), false);
    form->mTechnik->trigger();
    answerer().verifyDone();
    // Only the password form is shown; after Cancel the dialog never appears.
    EXPECT_EQ(answerer().asked().size(), 1u);
    EXPECT_FALSE(form->GrundlagenForm->isVisible());
}

}  // namespace
