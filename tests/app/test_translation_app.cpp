// The real main window and header dialog in another language: chosen by
// the user data at start, switched back to German within the run.  The
// English language file of the support tests is a full translation.
#include "app/DruckKopfForm.h"
#include "app/Strombau.h"
#include "app/UserForm.h"
#include "common/TestSupport.h"
#include "grid/CellGrid.h"
#include "platform/PropertyPath.h"
#include "platform/SpeedBar.h"
#include "support/FileCipher.h"
#include "support/LangIniFile.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shorthand for the one ScriptedAnswerer instance: the fixture queues the forms and messages it
// expects there and checks with verifyDone that each was used.
ScriptedAnswerer& answerer() { return ScriptedAnswerer::instance(); }

// Every text of a window that a language may change, in a fixed order.
QStringList Texts(QWidget* window)
{
    // The window title comes first, then one entry per text of each child in findChildren order,
    // each prefixed with the object name and ':'. A text that moves to another component therefore
    // still changes the list. One object can add several entries; a QLabel with a hint, for
    // example, adds its text and its hint.
    QStringList t{window->windowTitle()};
    for (QObject* o : window->findChildren<QObject*>()) {
        const QString n = o->objectName() + QLatin1Char(':');
        if (auto* x = qobject_cast<QLabel*>(o)) t << n + x->text();
        if (auto* x = qobject_cast<QAbstractButton*>(o)) t << n + x->text();
        // Only hints that are not empty are listed, so a language that adds a hint where German
        // has none makes the list longer, and the whole-list comparisons catch that too.
        if (auto* x = qobject_cast<QWidget*>(o); x && !x->toolTip().isEmpty()) t << n + x->toolTip();
        if (auto* x = qobject_cast<QMenu*>(o)) t << n + x->title();
        // A QAction is no QWidget, so its hint never enters through the line above; it is joined
        // to the action's text with '|' here.
        if (auto* x = qobject_cast<QAction*>(o)) t << n + x->text() + QLatin1Char('|') + x->toolTip();
        if (auto* x = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < x->count(); ++i) t << n + x->itemText(i);
        if (auto* x = qobject_cast<QTabWidget*>(o))
            for (int i = 0; i < x->count(); ++i) t << n + x->tabText(i);
        if (auto* x = qobject_cast<TStrHolder*>(o)) t << n + x->Strings().join(QLatin1Char('|'));
        if (auto* x = qobject_cast<TSpeedbarSection*>(o)) t << n + x->Caption();
        if (auto* x = qobject_cast<TFileDialogComponent*>(o)) t << n + x->Title() + QLatin1Char('|') + x->Filter();
        // Only the two cells (0,0) and (0,1) of each grid enter the list.
        if (auto* x = qobject_cast<TCellGrid*>(o)) t << n + x->Cells(0, 0) + QLatin1Char('|') + x->Cells(0, 1);
    }
    return t;
}

class TranslatedMainFormTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    // Tests reset this before calling start again, so the old window is destroyed before the next
    // one is made.
    std::unique_ptr<TMainForm> form;

    void SetUp() override
    {
        // Reset here and again in TearDown, so no test sees the run state another test left
        // behind.
        TUserDlg::ResetRunState();
        addLanguage("English");
    }
    void TearDown() override
    {
        // The window goes first, then the core loses its language folder, and only then is every
        // scripted answer checked as used.
        form.reset();
        // The core lives on for the other tests: no language, no folder.
        TTranslationCore::GetTranslationCore()->SetLangsDir(QString());
        answerer().verifyDone();
        TUserDlg::ResetRunState();
    }
    // A language file of the support tests into the program folder.
    void addLanguage(const QString& name)
    {
        const QString file = name + QStringLiteral(".lng");
        // An ASSERT in a void helper ends only this helper; the test itself goes on after a failed
        // copy. QFile::copy does not overwrite an existing file, so each name can be added once
        // per folder.
        ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/tests/support/data/") + file, folder.file(file)));
    }
    // The language chosen as the user does: in the settings, then saved.
    void chooseInSettings(const QString& language)
    {
        // This callback runs when the trigger below opens the settings dialog. It returns mrCancel
        // for any other window, so a wrong dialog still closes instead of hanging the test.
        answerer().expectForm([&](QWidget* w) {
            auto* d = qobject_cast<TUserDlg*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return int(mrCancel);
            EXPECT_TRUE(ShowActive(d));
            const int index = d->SpracheCB->findText(language);
            EXPECT_GE(index, 0) << language.toStdString();
            d->SpracheCB->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a
            // user's pick would send it.
            emit d->SpracheCB->activated(index);
            d->SaveBtn->click();
            d->CloseBtn->click();
            return d->result();
        });
        // verifyDone right after the trigger proves the dialog was really shown and answered
        // before the language is checked.
        form->Benutzereinstellungen1->trigger();
        answerer().verifyDone();
        EXPECT_EQ(form->TranslationManager->CurrentLang(), language);
    }
    // Starts as the program does: main window, then the header dialog.
    void start(const char* sprache)
    {
        // Writes the user data as "[Userdaten]", CRLF, "Sprache=<name>", CRLF. The language is
        // read from this file when the window is made.
        folder.write(QStringLiteral("SBWert.Dat"), QByteArray("[Userdaten]\r\nSprache=") + sprache + "\r\n");
        form = std::make_unique<TMainForm>();
        // The header dialog exists, parented to the window, before FormActivate runs, so whatever
        // that step does can reach both windows.
        form->DruckkopfDlg = new TDruckkopfDlg(form.get());
        form->FormActivate();
    }
    void grab(QWidget* w, const QString& name)
    {
        // The picture is only checked for being saved; its content is never compared.
        const QString file = QStringLiteral("/tmp/strombau_%1.png").arg(name);
        EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
    }
};

TEST_F(TranslatedMainFormTest, EmptyLanguageStartsGermanBesideALanguageFile)
{
    start("");
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QString());
    EXPECT_EQ(form->TranslationManager->LangsCount(), 2);
    EXPECT_EQ(form->TranslationManager->Langs(1), QStringLiteral("English"));
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(form->AuslegungPageCtrl->tabText(0), QStringLiteral("Vorgaben und Ergebnisse"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Strombaurechner <unbenannt>"));
    EXPECT_EQ(form->DruckkopfDlg->windowTitle(), QStringLiteral("Projekt-Kopfdaten"));
    // The message captions follow the language as well: with none chosen, the warning caption is
    // German.
    EXPECT_EQ(MessageDlgCaption(mtWarning), QStringLiteral("Warnung"));
}

// A language file named "Deutsch" is a language like any other: its texts
// come up once it is chosen, the program's own texts while none is.
TEST_F(TranslatedMainFormTest, ADeutschLngIsUsedOnceDeutschIsChosen)
{
    // A Deutsch.lng with one key, used to tell the file's text apart from the program's own tab
    // caption.
    folder.write(QStringLiteral("Deutsch.lng"), QByteArray("[TMainForm]\r\nDatenTab.Caption='Eingaben'\r\n"));
    const auto tabText = [this] {
        return form->AuslegungPageCtrl->tabText(form->AuslegungPageCtrl->indexOf(form->DatenTab)).toStdString();
    };
    start("");
    EXPECT_NE(tabText(), "Eingaben");
    // The window is destroyed before the second start, so the two windows never exist side by
    // side.
    form.reset();
    start("Deutsch");
    EXPECT_EQ(tabText(), "Eingaben");
}

TEST_F(TranslatedMainFormTest, EnglishAtStartThenDeutschGivesTheGermanWindowsBack)
{
    start("");
    // Captured from a start with no language. These lists are the reference the switch back to
    // German must reproduce exactly.
    const QStringList germanMain = Texts(form.get());
    const QStringList germanHeader = Texts(form->DruckkopfDlg);
    form.reset();

    start("English");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Called again once the window is shown, as an activation of the visible window would call it.
    form->FormActivate();
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QStringLiteral("English"));
    // The file is a full translation: every key found its property.
    for (const auto& s : TTranslationCore::GetTranslationCore()->SkippedKeys())
        ADD_FAILURE() << s.section.toStdString() << ": " << s.key.toStdString() << ": " << s.reason.toStdString();

    // Menus, tabs, hints, labels, lists, grid headings, the window caption.
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&File"));
    EXPECT_EQ(form->mProjektNeu->text(), QStringLiteral("&New project"));
    EXPECT_EQ(form->mTSInsert->text(), QStringLiteral("Insert section"));
    EXPECT_EQ(form->AuslegungPageCtrl->tabText(0), QStringLiteral("Inputs and results"));
    EXPECT_EQ(form->FormstueckPageCtrl->tabText(0), QStringLiteral("Bends"));
    EXPECT_EQ(form->FormCloseBtn->toolTip(), QStringLiteral("Exit the program"));
    EXPECT_EQ(form->SpeedbarSection1->Caption(), QStringLiteral("File"));
    EXPECT_EQ(form->TSCaptionLbl1->text(), QStringLiteral("Section"));
    EXPECT_EQ(form->KanalartCombo->itemText(0), QStringLiteral("Folded sheet metal duct"));
    // Translating replaces the combo texts but keeps the six items and the selection.
    EXPECT_EQ(form->KanalartCombo->count(), 6);
    EXPECT_EQ(form->KanalartCombo->currentIndex(), 0);
    EXPECT_EQ(form->ZetaBogenGlattGrid->Cells(0, 1), QStringLiteral("pcs."));
    EXPECT_EQ(form->FremdEinbGrid->Cells(1, 0), QStringLiteral("Description"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Duct Calculator <untitled>"));
    EXPECT_EQ(form->MessStrHolder1->item(8), QStringLiteral("Zeta values missing"));
    EXPECT_EQ(form->OpenDlg->Title(), QStringLiteral("Open project file"));
    EXPECT_EQ(form->PasswordDlg->Caption(), QStringLiteral("Change technical data"));
    // What no language may touch.
    EXPECT_EQ(form->FileCipher->IntKey(), 38027154);
    EXPECT_FALSE(form->mProjektSave->isEnabled());
    EXPECT_EQ(form->mProjektNeu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Messages and their buttons.
    EXPECT_EQ(MessageDlgCaption(mtWarning), QStringLiteral("Warning"));
    // mbYesNo must give exactly two buttons, Yes first, then No.
    const QList<MessageDlgButton> buttons = MessageDlgButtons(mbYesNo);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0).text, QStringLiteral("&Yes"));
    EXPECT_EQ(buttons.at(1).text, QStringLiteral("&No"));
    // A string read with LoadStr follows the language too; the switch back below expects "von".
    EXPECT_EQ(LoadStr(1014), QStringLiteral("of"));
    // The header dialog, made after the language was chosen.
    TDruckkopfDlg* header = form->DruckkopfDlg;
    EXPECT_EQ(header->windowTitle(), QStringLiteral("Project header"));
    EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Street"));
    EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("Label10"))->text(), QStringLiteral("Closing remarks"));
    grab(form.get(), QStringLiteral("mainform_english"));
    header->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(header));
    grab(header, QStringLiteral("druckkopf_english"));
    header->hide();

    // Back to German within the run.
    form->TranslationManager->SetCurrentLang(QStringLiteral("Deutsch"));
    form->FormActivate();
    EXPECT_EQ(Texts(form.get()), germanMain);
    EXPECT_EQ(Texts(header), germanHeader);
    EXPECT_EQ(MessageDlgCaption(mtWarning), QStringLiteral("Warnung"));
    EXPECT_EQ(LoadStr(1014), QStringLiteral("von"));
    grab(form.get(), QStringLiteral("mainform_deutsch"));
}

// Every path a language file sets on the main window and the header
// dialog, with the value it has there (in the form text notation).
std::vector<std::string> Touched(const QString& languageFile, TMainForm* main)
{
    // For each key of the TMainForm and TDruckkopfDlg sections, the value at that path on the
    // matching form is read and written as "section path=value". A path the form lacks fails the
    // test and gets an empty value.
    std::vector<std::string> values;
    // Both calls in a test read the same file, so the vectors line up index by index; the
    // comparisons below rely on that order.
    const TLangIniFile file(languageFile);
    const QList<QPair<const char*, QObject*>> forms{{"TMainForm", main}, {"TDruckkopfDlg", main->DruckkopfDlg}};
    for (const auto& [section, form] : forms)
        for (const QString& path : file.ReadSection(QLatin1String(section))) {
            DfmValue value;
            const bool found = GetPropertyPath(form, path, value);
            EXPECT_TRUE(found) << path.toStdString();
            values.push_back((QLatin1String(section) + QLatin1Char(' ') + path + QLatin1Char('=')
                              + (found ? WriteFormValue(value) : QString()))
                                 .toStdString());
        }
    return values;
}

QLabel* LabelOf(QObject* form, const char* name)
{
    // qobject_cast gives nullptr when no component has that name or when it is no QLabel; callers
    // assert on the result.
    return qobject_cast<QLabel*>(FindComponentByName(form, QLatin1String(name)));
}

TEST_F(TranslatedMainFormTest, TwoKeysChangingOneSizeComeBackGermanWhenDeutschIsChosen)
{
    // The last key of each pair decides: its width, its font in points (size)
    // or in pixels (height).
    const struct {
        const char* language;
        int width, headerWidth;
        QString font, headerFont;
    } cases[] = {
        {"SizesTwice", 240, 80, QStringLiteral("16pt"), QStringLiteral("14pt")},
        {"SizesTwiceReversed", 190, 60, QStringLiteral("20px"), QStringLiteral("18px")},
    };
    // A pixel size above 0 means the font was set in pixels. Otherwise the point size is reported,
    // so an 11-pixel font reads "11px".
    const auto fontOf = [](QLabel* l) {
        const QFont f = l->font();
        return f.pixelSize() > 0 ? QStringLiteral("%1px").arg(f.pixelSize()) : QStringLiteral("%1pt").arg(f.pointSize());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QLatin1String(c.language);
        addLanguage(language);
        start("");
        const QString file = folder.file(language + QStringLiteral(".lng"));
        const std::vector<std::string> german = Touched(file, form.get());
        // The file sets eight paths across both forms; all of them must resolve at the German
        // start.
        ASSERT_EQ(german.size(), 8);
        form.reset();

        start(c.language);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(TTranslationCore::GetTranslationCore()->SkippedKeys().isEmpty());
        QLabel* label = LabelOf(form.get(), "Label1");
        QLabel* headerLabel = LabelOf(form->DruckkopfDlg, "Label1");
        ASSERT_TRUE(label && headerLabel);
        EXPECT_EQ(label->width(), c.width);
        EXPECT_EQ(headerLabel->width(), c.headerWidth);
        EXPECT_EQ(fontOf(label), c.font);
        EXPECT_EQ(fontOf(headerLabel), c.headerFont);
        const std::vector<std::string> translated = Touched(file, form.get());
        ASSERT_EQ(translated.size(), german.size());
        // Each of the eight values must differ from German, so every key really changed its
        // property.
        for (size_t i = 0; i < german.size(); ++i) EXPECT_NE(translated.at(i), german.at(i));

        chooseInSettings(QStringLiteral("Deutsch"));
        EXPECT_EQ(Touched(file, form.get()), german);
        // After German is chosen, both labels return to their German geometry, and both fonts to
        // 11 pixels.
        EXPECT_EQ(label->geometry(), QRect(8, 38, 150, 14));
        EXPECT_EQ(headerLabel->geometry(), QRect(8, 15, 32, 14));
        EXPECT_EQ(fontOf(label), QStringLiteral("11px"));
        EXPECT_EQ(fontOf(headerLabel), QStringLiteral("11px"));
        form.reset();
        // Reset per case as well, because the next case starts a new window in the same test.
        TUserDlg::ResetRunState();
    }
}

// A key of one form's section reaches only that form's components: the
// header dialog's memo and caption are the dialog's, not the main window's.
// The live dialog and one made after the switch look alike, and German
// gives both back as they were.
TEST_F(TranslatedMainFormTest, EachSectionReachesOnlyItsOwnForm)
{
    // The TMainForm section names three components that are not on the main window: the memo, the
    // dialog's caption and the edit's hint. These three are the skipped keys expected below.
    // Label3 is on the main window, and the TDruckkopfDlg keys are on the dialog.
    folder.write(QStringLiteral("Francais.lng"),
                 "[TMainForm]\r\n"
                 "VortextMemo.Lines.Strings='un','deux'\r\n"
                 "DruckkopfDlg.Caption='En-tete'\r\n"
                 "Name1Edit.Hint='Nom'\r\n"
                 "Label3.Caption='Longueur'\r\n"
                 "[TDruckkopfDlg]\r\n"
                 "Label9.Caption='Remarques'\r\n"
                 "VortextMemo.Lines.Strings='avant'\r\n"
                 "NachtextMemo.Lines.Strings='fin'\r\n");
    start("");
    TDruckkopfDlg* live = form->DruckkopfDlg;
    // A text set by hand before any language. The switch back to German must restore it, not a
    // blank memo.
    live->VortextMemo->setPlainText(QStringLiteral("Vorbemerkung"));
    const auto look = [](TDruckkopfDlg* d) {
        return Texts(d) << d->VortextMemo->toPlainText() << d->NachtextMemo->toPlainText();
    };
    const QStringList german = look(live);
    ASSERT_TRUE(german.contains(QStringLiteral("Label9:Vorbemer- kungen")));
    // The temporary dialog is destroyed at the end of this statement; its texts, with the memos as
    // a new dialog has them, are the German reference for a dialog made later.
    const QStringList germanMade = look(std::make_unique<TDruckkopfDlg>(form.get()).get());

    chooseInSettings(QStringLiteral("Francais"));
    EXPECT_EQ(LabelOf(form.get(), "Label3")->text(), QStringLiteral("Longueur"));
    EXPECT_EQ(live->VortextMemo->toPlainText(), QStringLiteral("avant"));
    EXPECT_EQ(live->NachtextMemo->toPlainText(), QStringLiteral("fin"));
    EXPECT_EQ(live->windowTitle(), QStringLiteral("Projekt-Kopfdaten"));
    EXPECT_EQ(LabelOf(live, "Label9")->text(), QStringLiteral("Remarques"));
    QStringList skipped;
    for (const auto& k : TTranslationCore::GetTranslationCore()->SkippedKeys())
        skipped << k.section + QLatin1Char(' ') + k.key;
    // Sorted, so the check does not depend on the order in which the core records skipped keys.
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({QStringLiteral("TMainForm DruckkopfDlg.Caption"),
                                    QStringLiteral("TMainForm Name1Edit.Hint"),
                                    QStringLiteral("TMainForm VortextMemo.Lines.Strings")}));

    auto* made = new TDruckkopfDlg(form.get());
    // A dialog made after the switch must match the live one, memo texts included.
    EXPECT_EQ(look(made), look(live));

    chooseInSettings(QStringLiteral("Deutsch"));
    EXPECT_EQ(look(live), german);
    EXPECT_EQ(look(made), germanMade);
}

TEST_F(TranslatedMainFormTest, AWindows1252FileMeansItsCodePageCharacters)
{
    addLanguage(QStringLiteral("Windows1252"));
    start("");
    const QStringList germanMain = Texts(form.get());
    const QStringList germanHeader = Texts(form->DruckkopfDlg);
    form.reset();

    start("Windows1252");
    // The expected texts hold the en dash, low and high quotes and the euro sign. These exist in
    // code page 1252 but not in Latin-1, so reading the file as Latin-1 would fail here.
    EXPECT_EQ(LabelOf(form.get(), "Label1")->text(), QString::fromUtf8("Luftmenge – Vorgabe"));
    EXPECT_EQ(LabelOf(form.get(), "Label3")->text(), QString::fromUtf8("Länge"));
    EXPECT_EQ(form->TSCaptionLbl1->text(), QString::fromUtf8("„Teilstrecke“"));
    EXPECT_EQ(LabelOf(form->DruckkopfDlg, "Label1")->text(), QString::fromUtf8("Name – Firma"));
    EXPECT_EQ(LabelOf(form->DruckkopfDlg, "Label2")->text(), QString::fromUtf8("Kosten in €"));
    EXPECT_EQ(LoadStr(1014), QString::fromUtf8("–von–"));

    // Choosing German in the settings must bring back the start's texts on both windows and the
    // German string table entry.
    chooseInSettings(QStringLiteral("Deutsch"));
    EXPECT_EQ(Texts(form.get()), germanMain);
    EXPECT_EQ(Texts(form->DruckkopfDlg), germanHeader);
    EXPECT_EQ(LoadStr(1014), QStringLiteral("von"));
}

}  // namespace
