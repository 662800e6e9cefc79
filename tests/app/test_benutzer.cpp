// The user settings dialog and the program information box, opened from
// the main window's menu as the user does.
#include "app/About.h"
#include "app/DruckKopfForm.h"
#include "app/Strombau.h"
#include "app/UserForm.h"
#include "common/TestSupport.h"
#include "grid/CellGrid.h"
#include "platform/IniFile.h"
#include "support/UrlLabels.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every expectMessage, expectForm and verifyDone in this file goes through this one shared
// instance, so expectations left over by one test would carry into the next unless TearDown checks
// them.
ScriptedAnswerer& answerer() { return ScriptedAnswerer::instance(); }

// The lines are separated by CRLF, and the Material and HL sections sit around Userdaten. A
// session that only looks is checked by comparing the file's bytes with this text, so any rewrite,
// even one with the same values, would show up.
const QByteArray kUserFile =
    "[Material]\r\nEBlech=0,15\r\n[Userdaten]\r\nFirma=Lueftungsbau Nord\r\nNutzer=Anna Berg\r\nStrasse=Hafenweg 3\r\n"
    "PLZ=24103\r\nOrt=Kiel\r\nTelefon=0431 1234\r\nFax=0431 1235\r\nEMail=anna@lueftungsbau.example\r\n"
    "Vortext=Erste Zeile\r\nSprache=Deutsch\r\nTip=1\r\n[HL]\r\nHL=Fusszeile\r\n";

// Each test gets its own temporary program folder and builds its main window through make().
// TearDown destroys the window first, then checks the scripted answers, then clears the dialog's
// run state.
class BenutzerTest : public ::testing::Test {
protected:
    // SBWert.Dat and, for the language tests, English.lng are written here before the main window
    // is built, because the window reads them when it is constructed.
    TempProgramFolder folder;
    std::unique_ptr<TMainForm> form;

    // Geaendert is queried on the class rather than on a dialog, and the tip-box test shows that
    // it outlives the dialog. Resetting it on both sides keeps one test's unsaved flag from
    // reaching the next.
    void SetUp() override { TUserDlg::ResetRunState(); }
    void TearDown() override
    {
        form.reset();
        answerer().verifyDone();
        TUserDlg::ResetRunState();
    }

    QString dat() const { return folder.file(QStringLiteral("SBWert.Dat")); }
    // The default "<fehlt>" tells a missing key apart from a key written empty: after a save
    // without a company, Firma must read as an empty string, not as "<fehlt>".
    QString value(const char* key) const
    {
        return TIniFile(dat()).ReadString(QStringLiteral("Userdaten"), QString::fromLatin1(key), QStringLiteral("<fehlt>"));
    }

    // An empty byte array means that no value file is written at all. The window's constructor is
    // then expected to report the missing zeta values, so that message is scripted before
    // construction.
    void make(const QByteArray& file, bool english = false)
    {
        if (!file.isEmpty()) folder.write(QStringLiteral("SBWert.Dat"), file);
        // With this file, the translation manager knows two languages: the program's own German
        // and English. It supplies the dialog caption, the company label, the four dialog messages
        // in their order, and the grid's unit captions.
        if (english)
            folder.write(QStringLiteral("English.lng"),
                         "[TUserDlg]\r\nCaption='User data'\r\nLabel1.Caption='Company'\r\n"
                         "UserFormStrHolder.Strings.Strings='File missing:','The changes have not been saved yet!!',"
                         "'Save the changes now?','The language can only change while no project is open!'\r\n"
                         "[TMainForm]\r\nGridStrHolder.Strings.Strings='R / D','pcs.'\r\n");
        if (file.isEmpty()) answerer().expectMessage(QStringLiteral("Zetawerte nicht vorhanden"));
        form = std::make_unique<TMainForm>();
        // Checked right after construction, so that each later expectation belongs to the step
        // that scripts it and not to the window coming up.
        answerer().verifyDone();
    }

    // A section node in TSTreeView is what the language check counts as an open project. Clearing
    // the tree afterwards is how the language test returns to the no-project case.
    void addSection()
    {
        auto* node = new QTreeWidgetItem(form->TSTreeView, QStringList{QStringLiteral("Teilstrecke 1")});
        new QTreeWidgetItem(node, QStringList{QStringLiteral("Zubehör")});
        new QTreeWidgetItem(node, QStringList{QStringLiteral("Formstücke")});
    }

    // Opens the settings from the menu; `body` runs while the dialog is up
    // and closes it.  `atOpening` are the messages its coming up shows.
    void openSettings(const std::function<void(TUserDlg*)>& body, const QStringList& atOpening = {})
    {
        // This starts at -1, so if the menu never brings up the dialog, the check at the end fails
        // instead of passing on a default.
        int result = -1;
        // The callback stands in for the modal run and returns the dialog's own result. On a
        // widget of the wrong type it returns mrCancel without calling body with a null pointer.
        answerer().expectForm([&](QWidget* w) {
            auto* d = qobject_cast<TUserDlg*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return int(mrCancel);
            EXPECT_TRUE(ShowActive(d));
            body(d);
            // body must close the dialog itself, with the close button, Escape or an answered
            // question; otherwise result() would not hold a finished run.
            EXPECT_FALSE(d->isVisible()) << "the dialog did not close";
            result = d->result();
            return result;
        });
        for (const QString& m : atOpening) answerer().expectMessage(m);
        // Triggering the menu action opens the dialog the way a user does, so the window's own
        // code creates and runs it.
        form->Benutzereinstellungen1->trigger();
        answerer().verifyDone();
        // Every session in this file must end Accepted, whether it was closed with the close
        // button or with Escape.
        EXPECT_EQ(result, int(QDialog::Accepted));
    }
};

TEST_F(BenutzerTest, EveryInputIsLoadedAndSavedWhole)
{
    make(kUserFile);
    openSettings([&](TUserDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Benutzer-Daten"));
        EXPECT_EQ(d->FirmaEdit->text(), QStringLiteral("Lueftungsbau Nord"));
        EXPECT_EQ(d->UserEdit->text(), QStringLiteral("Anna Berg"));
        EXPECT_EQ(d->StrasseEdit->text(), QStringLiteral("Hafenweg 3"));
        EXPECT_EQ(d->PLZEdit->text(), QStringLiteral("24103"));
        EXPECT_EQ(d->OrtEdit->text(), QStringLiteral("Kiel"));
        EXPECT_EQ(d->TelefonEdit->text(), QStringLiteral("0431 1234"));
        EXPECT_EQ(d->FaxEdit->text(), QStringLiteral("0431 1235"));
        EXPECT_EQ(d->EMailEdit->text(), QStringLiteral("anna@lueftungsbau.example"));
        EXPECT_EQ(d->VortextMemo->toPlainText(), QStringLiteral("Erste Zeile"));
        EXPECT_TRUE(d->TipCB->isChecked());
        // The postcode field takes at most 5 characters.
        EXPECT_EQ(d->PLZEdit->maxLength(), 5);
        EXPECT_EQ(QApplication::focusWidget(), d->FirmaEdit);
        // What the file holds is no change.
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        // Loading the stored values must not count as an edit, or opening the dialog would already
        // ask the question on close.
        EXPECT_FALSE(TUserDlg::Geaendert());
        // Longer than the record keeps: the file gets it whole.
        d->FirmaEdit->setText(QStringLiteral("Lüftungs- und Klimatechnik Nord GmbH & Co. KG"));
        d->EMailEdit->setText(QStringLiteral("anna.berg@lueftungs-und-klimatechnik-nord.example"));
        d->VortextMemo->setPlainText(QStringLiteral("Zeile eins\nZeile zwei\nZeile drei"));
        d->TipCB->setChecked(false);
        // A successful save clears the change flag, which disables the button and lets the close
        // below pass without a question.
        d->SaveBtn->click();
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();  // saved: no question
    });
    EXPECT_EQ(value("Firma"), QStringLiteral("Lüftungs- und Klimatechnik Nord GmbH & Co. KG"));
    EXPECT_EQ(value("EMail"), QStringLiteral("anna.berg@lueftungs-und-klimatechnik-nord.example"));
    EXPECT_EQ(value("Tip"), QStringLiteral("0"));
    EXPECT_EQ(value("Nutzer"), QStringLiteral("Anna Berg"));
    // The main window read the data again: cut to its fields, the remark whole.
    EXPECT_EQ(form->Userdaten.Firma.str(), QStringLiteral("Lüftungs- und Klimatechnik Nor"));
    EXPECT_EQ(form->Userdaten.Vortext, QStringLiteral("Zeile eins\nZeile zwei\nZeile drei"));
    EXPECT_EQ(form->Userdaten.HL, QStringLiteral("Fusszeile"));
    // The next opening shows the three lines and the tip box again.
    openSettings([&](TUserDlg* d) {
        EXPECT_EQ(d->VortextMemo->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei\nZeile drei"));
        EXPECT_EQ(d->FirmaEdit->text(), QStringLiteral("Lüftungs- und Klimatechnik Nord GmbH & Co. KG"));
        EXPECT_FALSE(d->TipCB->isChecked());
        d->TipCB->setChecked(true);
        d->SaveBtn->click();
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Tip"), QStringLiteral("1"));
}

TEST_F(BenutzerTest, AThreeLineRemarkIsTheHeaderDialogsDefaultText)
{
    make(kUserFile);
    // With a header dialog present, the remark saved here is what it later offers as its default
    // text.
    form->DruckkopfDlg = new TDruckkopfDlg(form.get());
    openSettings([&](TUserDlg* d) {
        d->VortextMemo->setPlainText(QStringLiteral("Vorbemerkung 1\nVorbemerkung 2\nVorbemerkung 3"));
        answerer().expectMessage(QStringLiteral("Wollen Sie die Änderungen jetzt speichern?"), mrYes);
        // Escape with an unsaved change asks the save question, and answering Yes writes the file
        // before the dialog closes.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // The newlines are stored as the two characters ¤n, so the three lines stay on a single ini
    // line. The header dialog turns them back into real lines.
    EXPECT_EQ(value("Vortext"), QStringLiteral("Vorbemerkung 1¤nVorbemerkung 2¤nVorbemerkung 3"));
    QString shown;
    answerer().expectForm([&](QWidget* w) {
        auto* h = qobject_cast<TDruckkopfDlg*>(w);
        EXPECT_NE(h, nullptr);
        if (!h) return int(mrCancel);
        h->show();
        shown = h->VortextMemo->toPlainText();
        h->CloseBtn->click();
        return int(mrOk);
    });
    TProjektdaten projekt;
    // Empty project data, so the remark shown in the header dialog can only come from the user
    // data.
    form->DruckkopfDlg->Execute(projekt, form->Userdaten);
    answerer().verifyDone();
    EXPECT_EQ(shown, QStringLiteral("Vorbemerkung 1\nVorbemerkung 2\nVorbemerkung 3"));
}

TEST_F(BenutzerTest, TheTipBoxAloneEnablesSaveAndNoLeavesTheFile)
{
    // With every text empty and Tip=0, the loaded state matches the dialog's empty inputs, so only
    // the tip box click counts as a change.
    const QByteArray empty = "[Userdaten]\r\nTip=0\r\n";
    make(empty);
    openSettings([&](TUserDlg* d) {
        EXPECT_FALSE(d->SaveBtn->isEnabled()) << "nothing loaded differs from the empty inputs";
        d->TipCB->click();
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!"), mrNo);
        d->CloseBtn->click();
    });
    // Answering No leaves the file byte for byte as it was written.
    EXPECT_EQ(folder.read(QStringLiteral("SBWert.Dat")), empty);
    // The flag outlives the dialog: the next one starts with the button and asks again.
    EXPECT_TRUE(TUserDlg::Geaendert());
    openSettings([&](TUserDlg* d) {
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        // A fragment of the question is enough here, as with the other scripted messages in this
        // file.
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Tip"), QStringLiteral("0"));
    // The save writes every field, so Firma now exists in the file as an empty value.
    EXPECT_EQ(value("Firma"), QString());
    EXPECT_FALSE(TUserDlg::Geaendert());
}

TEST_F(BenutzerTest, TheLanguageChangesOnlyWithoutAProjectAndOnlyWhenSaved)
{
    make("[Userdaten]\r\nSprache=Deutsch\r\nTip=0\r\n", true);
    // German comes from the program itself and English from English.lng.
    ASSERT_EQ(form->TranslationManager->LangsCount(), 2);
    // With a project open: refused, the selection goes back, the flag stays as it was.
    addSection();
    openSettings([&](TUserDlg* d) {
        ASSERT_EQ(d->SpracheCB->count(), 2);
        EXPECT_EQ(d->SpracheCB->currentText(), QStringLiteral("Deutsch"));
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        answerer().expectMessage(QStringLiteral("Die Sprache kann nur gewechselt werden, wenn kein Projekt aktiv ist!"));
        // setCurrentIndex does not emit activated in Qt, so the user's choice is simulated by
        // emitting it explicitly after moving the index.
        d->SpracheCB->setCurrentIndex(1);
        emit d->SpracheCB->activated(1);
        answerer().verifyDone();
        // A refused choice puts the selection back to the stored language and does not set the
        // change flag.
        EXPECT_EQ(d->SpracheCB->currentIndex(), 0);
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        // After an edit, a refused change keeps the edit's flag.
        d->OrtEdit->setText(QStringLiteral("Lübeck"));
        answerer().expectMessage(QStringLiteral("kein Projekt aktiv"));
        d->SpracheCB->setCurrentIndex(1);
        emit d->SpracheCB->activated(1);
        answerer().verifyDone();
        EXPECT_EQ(d->SpracheCB->currentIndex(), 0);
        // The refusal leaves the flag that the town edit set, so saving remains possible.
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        d->SaveBtn->click();
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Ort"), QStringLiteral("Lübeck"));
    // Only the town was saved; the language key keeps its value.
    EXPECT_EQ(value("Sprache"), QStringLiteral("Deutsch"));
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QStringLiteral("Deutsch"));

    // Without a project: the choice is a change; closing with No keeps the language.
    form->TSTreeView->clear();
    openSettings([&](TUserDlg* d) {
        d->SpracheCB->setCurrentIndex(1);
        emit d->SpracheCB->activated(1);
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrNo);
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Sprache"), QStringLiteral("Deutsch"));
    // Answering No leaves both the file and the active language unchanged.
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QStringLiteral("Deutsch"));
    // Saved: the interface and the grid captions switch.
    openSettings([&](TUserDlg* d) {
        d->SpracheCB->setCurrentIndex(1);
        emit d->SpracheCB->activated(1);
        d->SaveBtn->click();
        // Saving switches the interface at once, while the dialog is still open.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("User data"));
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Sprache"), QStringLiteral("English"));
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QStringLiteral("English"));
    // The grid caption comes from the second string of GridStrHolder in English.lng.
    EXPECT_EQ(form->ZetaBogenGlattGrid->Cells(0, 1), QStringLiteral("pcs."));
    // The dialog opens in the stored language.
    ASSERT_FALSE(TUserDlg::Geaendert());
    openSettings([&](TUserDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("User data"));
        EXPECT_EQ(d->SpracheCB->currentText(), QStringLiteral("English"));
        // A changed town: the question comes in English.
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->OrtEdit->setText(QStringLiteral("Kiel"));
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        // The question text comes from the third string of UserFormStrHolder in English.lng.
        answerer().expectMessage(QStringLiteral("Save the changes now?"), mrNo);
        d->CloseBtn->click();
    });
}

TEST_F(BenutzerTest, AStoredLanguageWithoutItsFileIsKept)
{
    make("[Userdaten]\r\nSprache=Klingonisch\r\nTip=0\r\n");
    openSettings([&](TUserDlg* d) {
        // A stored language with no file of its own matches no entry, so nothing is selected in
        // the list.
        EXPECT_EQ(d->SpracheCB->currentIndex(), -1);
        d->FaxEdit->setText(QStringLiteral("040 99"));
        d->SaveBtn->click();
        d->CloseBtn->click();
    });
    // Saving another field must not overwrite the stored language just because the list shows
    // none.
    EXPECT_EQ(value("Sprache"), QStringLiteral("Klingonisch"));
    EXPECT_EQ(value("Fax"), QStringLiteral("040 99"));
}

TEST_F(BenutzerTest, WithoutValueFileTheMessageAndSavingCreatesIt)
{
    // With no value file, make() already expects the report of missing zeta values when the window
    // is built; opening the settings reports it again and then names the missing file.
    make(QByteArray());
    answerer().expectMessage(QStringLiteral("Zetawerte nicht vorhanden"));
    openSettings([&](TUserDlg* d) {
        EXPECT_EQ(d->FirmaEdit->text(), QString());
        EXPECT_GE(d->SpracheCB->count(), 1) << "the language list is still filled";
        d->FirmaEdit->setText(QStringLiteral("Neu GmbH"));
        d->SaveBtn->click();
        d->CloseBtn->click();
    }, {QStringLiteral("Datei nicht vorhanden: \"SBWert.Dat\"")});
    ASSERT_TRUE(QFile::exists(dat()));
    EXPECT_EQ(value("Firma"), QStringLiteral("Neu GmbH"));
    // After the save the main window reads the new file, so its record holds the company name too.
    EXPECT_EQ(form->Userdaten.Firma.str(), QStringLiteral("Neu GmbH"));
}

TEST_F(BenutzerTest, AFailedSaveKeepsFlagButtonAndDialog)
{
    make(kUserFile);
    // A read-only file makes every save fail until write permission is restored below.
    QFile::setPermissions(dat(), QFile::ReadOwner);
    openSettings([&](TUserDlg* d) {
        d->UserEdit->setText(QStringLiteral("Ben Kurz"));
        answerer().expectMessage(QStringLiteral("kann nicht geschrieben werden"));
        d->SaveBtn->click();
        answerer().verifyDone();
        EXPECT_TRUE(d->SaveBtn->isEnabled());
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        // Answering Yes to the question tries to save again; that attempt fails as well and leaves
        // the dialog open with the change still pending.
        answerer().expectMessage(QStringLiteral("kann nicht geschrieben werden"));
        d->CloseBtn->click();
        answerer().verifyDone();
        EXPECT_TRUE(d->isVisible());
        QFile::setPermissions(dat(), QFile::ReadOwner | QFile::WriteOwner);
        answerer().expectMessage(QStringLiteral("Wollen Sie"), mrYes);
        d->CloseBtn->click();
    });
    EXPECT_EQ(value("Nutzer"), QStringLiteral("Ben Kurz"));
}

TEST_F(BenutzerTest, TheInformationBoxShowsNameVersionAndTheProjectsAddress)
{
    make(kUserFile);
    QUrl opened;
    // Clicking the address must not start a real mail program, so the opener is replaced and then
    // restored after the box closes.
    const UrlOpener previous = SetUrlOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    answerer().expectForm([&](QWidget* w) {
        auto* box = qobject_cast<TAboutBox*>(w);
        EXPECT_NE(box, nullptr);
        if (!box) return int(mrCancel);
        box->show();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Strombaurechner"));
        EXPECT_EQ(box->Version->text(), QStringLiteral("2.20"));
        EXPECT_EQ(box->ProductName->text(), QStringLiteral("Strombaurechner"));
        EXPECT_EQ(box->property("HelpContext").toInt(), 262);  // "Programminformation"
        EXPECT_TRUE(box->OKButton->isDefault());
        // The click goes to the centre of the label, inside the area that reacts to it.
        QTest::mouseClick(box->UrlLabel, Qt::LeftButton, {}, box->UrlLabel->rect().center());
        box->OKButton->click();
        EXPECT_FALSE(box->isVisible());
        return box->result();
    });
    form->mAbout->trigger();
    answerer().verifyDone();
    SetUrlOpener(previous);
    // The project address opens as a mail link.
    EXPECT_EQ(opened.scheme(), QStringLiteral("mailto"));
}

}  // namespace

// "Sprache": the list opened and left with Escape keeps the choice, and a
// dialog that was only looked at closes without the question.
TEST_F(BenutzerTest, EscapeInTheLanguageListKeepsTheChoiceAndALookAsksNothing)
{
    // The delivered value file: no language stored, tips on, no user data.
    ASSERT_TRUE(folder.installValueFile());
    // Kept so the end of this part can show that a session which only looks leaves the delivered
    // file byte for byte unchanged.
    const QByteArray delivered = folder.read(QStringLiteral("SBWert.Dat"));
    form = std::make_unique<TMainForm>();
    // No language is stored, yet the dialog is expected to show German, which is the program's own
    // language.
    ASSERT_EQ(form->TranslationManager->CurrentLang(), QString());
    // Opens the list's popup, optionally moves the highlight down one entry, and leaves with
    // Escape. processEvents lets the popup actually appear and disappear before its visibility is
    // checked.
    auto escapeInTheList = [](TUserDlg* d, bool moveDown) {
        d->SpracheCB->setFocus();
        d->SpracheCB->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = d->SpracheCB->view();
        ASSERT_TRUE(view->isVisible());
        // Down only moves the highlight inside the popup view; only a confirmed choice would
        // change the current entry.
        if (moveDown) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(d->isVisible());
    };
    openSettings([&](TUserDlg* d) {
        // The program speaks its own German: the box says so.
        EXPECT_EQ(d->SpracheCB->currentText(), QStringLiteral("Deutsch"));
        EXPECT_TRUE(d->TipCB->isChecked());
        EXPECT_FALSE(d->SaveBtn->isEnabled()) << "what the file holds is no change";
        escapeInTheList(d, false);
        EXPECT_EQ(d->SpracheCB->currentText(), QStringLiteral("Deutsch"));
        EXPECT_FALSE(TUserDlg::Geaendert());
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();  // no question
    });
    EXPECT_EQ(folder.read(QStringLiteral("SBWert.Dat")), delivered);

    // With a second language, an entry highlighted in the list and left
    // with Escape is no choice either.
    form.reset();
    make("[Userdaten]\r\nSprache=Deutsch\r\nTip=0\r\n", true);
    openSettings([&](TUserDlg* d) {
        ASSERT_EQ(d->SpracheCB->count(), 2);
        escapeInTheList(d, true);
        EXPECT_EQ(d->SpracheCB->currentText(), QStringLiteral("Deutsch"));
        EXPECT_FALSE(TUserDlg::Geaendert());
        // Escape sent to the dialog's window closes it, and no question is asked because nothing
        // changed.
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);  // closes, no question
    });
    EXPECT_EQ(value("Sprache"), QStringLiteral("Deutsch"));

    // Stored user data, only looked at: no question either.
    form.reset();
    make(kUserFile);
    openSettings([&](TUserDlg* d) {
        EXPECT_EQ(d->FirmaEdit->text(), QStringLiteral("Lueftungsbau Nord"));
        EXPECT_FALSE(d->SaveBtn->isEnabled());
        d->CloseBtn->click();
    });
    // A session that only looks writes nothing, so the file's bytes match the text that was
    // written.
    EXPECT_EQ(folder.read(QStringLiteral("SBWert.Dat")), kUserFile);
}
