// Translation of forms from language files: paths, refused properties,
// language list and folder, switching back to German, resource strings.
#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/ResourceStrings.h"
#include "platform/StrHolder.h"
#include "support/FileCipher.h"
#include "support/Translation.h"
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with one component of each kind a language file meets.
class TSampleForm : public QDialog {
    Q_OBJECT
public:
    // Builds one child of each kind a key path can reach, all with German texts: captions, hints,
    // sizes, list items, memo lines, menu entries, string holders and status bar panels. The
    // cipher and the translator are there as targets for refused keys. The translator is
    // registered with the given manager last, after every child exists.
    explicit TSampleForm(TTranslationManager* manager, QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName("SampleForm");
        setWindowTitle("Beispiel");
        Label1 = add<QLabel>("Label1");
        Label1->setText("Breite");
        Button1 = add<QPushButton>("Button1");
        Button1->setText("Schliessen");
        Button1->setToolTip("Fenster schliessen");
        Button1->resize(75, 25);
        // A dynamic property that the refused-key test expects to stay 280.
        Button1->setProperty("HelpContext", 280);
        Combo = add<QComboBox>("KanalartCombo");
        Combo->addItems({"Blechkanal gefalzt", "Flexibler Schlauch", "Holzkanal"});
        // Index 2 is chosen so the tests can check that translating the items keeps the selection.
        Combo->setCurrentIndex(2);
        Memo1 = add<QPlainTextEdit>("Memo1");
        Memo1->setPlainText("erste Zeile\nzweite Zeile");
        StatusBar1 = add<QWidget>("StatusBar1");
        // A list of maps, each with a Text entry, which is what a Panels.Items(n).Text key
        // addresses.
        StatusBar1->setProperty("Panels", QVariantList{QVariantMap{{"Text", "Bereit"}}, QVariantMap{{"Text", "-"}}});
        StatusBar1->setProperty("Tag", 7);
        Menu = add<QMenu>("mDatei");
        Menu->setTitle("&Datei");
        mNeu = new QAction("Projekt &neu", Menu);
        mNeu->setObjectName("mNeu");
        mNeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        Menu->addAction(mNeu);
        Holder = new TStrHolder(this, "MessStrHolder1");
        Holder->SetStrings({"", "Strombaurechner", "Teilstrecke"});
        FileCipher = new TFileCipher(this);
        FileCipher->setObjectName("FileCipher");
        FileCipher->SetIntKey(38027154);
        Translator = new TFormTranslator(this);
        Translator->setObjectName("FormTranslator");
        Translator->SetManager(manager);
    }

    // Every text a language may change, for comparing whole forms.
    QStringList Texts() const
    {
        // The order fixes the indices the tests edit: 1 is Label1's caption and 8 to 10 are the
        // combo items. The button width is turned into text so that a changed size shows up too.
        QStringList t{windowTitle(), Label1->text(), Button1->text(), Button1->toolTip(), Memo1->toPlainText(),
                      Menu->title(), mNeu->text(), QString::number(Button1->width())};
        for (int i = 0; i < Combo->count(); ++i) t << Combo->itemText(i);
        t << Holder->Strings();
        t << StatusBar1->property("Panels").toList().at(0).toMap().value("Text").toString();
        return t;
    }

    QLabel* Label1;
    QPushButton* Button1;
    QComboBox* Combo;
    QPlainTextEdit* Memo1;
    QWidget* StatusBar1;
    QMenu* Menu;
    QAction* mNeu;
    TStrHolder* Holder;
    TFileCipher* FileCipher;
    TFormTranslator* Translator;

private:
    // Each child gets the form as its parent, so the form owns and deletes it.
    template <class T>
    T* add(const char* name)
    {
        T* w = new T(this);
        w->setObjectName(name);
        return w;
    }
};

// A second kind of form, for the order of translation.
class TOtherForm : public QDialog {
    Q_OBJECT
public:
    // It has no object name; the language file addresses it by its class name, as with the sample
    // form, whose object name differs from its section.
    explicit TOtherForm(TTranslationManager* manager)
    {
        Label1 = new QLabel("Name", this);
        Label1->setObjectName("Label1");
        Translator = new TFormTranslator(this);
        Translator->SetManager(manager);
    }
    QLabel* Label1;
    TFormTranslator* Translator;
};

// Sections are named after form classes, and keys are component paths relative to the form, with a
// bare key for the form itself. List values are quoted entries separated by commas. Resource
// string keys start with a number before the underscore.
const char* const kEnglish =
    "[TSampleForm]\r\n"
    "Caption='Sample'\r\n"
    "Label1.Caption='Width'\r\n"
    "Button1.Caption='Close'\r\n"
    "Button1.Hint='Close the window'\r\n"
    "Button1.Width=120\r\n"
    "KanalartCombo.Items.Strings='Sheet metal','Flexible hose','Wooden duct'\r\n"
    "Memo1.Lines.Strings='first line','second line'\r\n"
    "mDatei.Caption='&File'\r\n"
    "mNeu.Caption='&New project'\r\n"
    "MessStrHolder1.Strings.Strings='','Duct Calculator','Section'\r\n"
    "StatusBar1.Panels.Items(0).Text='Ready'\r\n"
    "[TOtherForm]\r\n"
    "Label1.Caption='Name (en)'\r\n"
    "[ResourceStrings]\r\n"
    "65170_SMsgDlgYes='&Yes'\r\n"
    "1014_SPreviewOf='of'\r\n";

// Each test gets a fresh core, a manager and the sample form, and records the German texts before
// any language is set. Teardown runs in the reverse order, form then manager then core.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<TTranslationCore>();
        manager = std::make_unique<TTranslationManager>();
        // Counts how many whole translation runs have ended.
        manager->AfterAllTranslate = [this](QObject*) { ++translations; };
        form = std::make_unique<TSampleForm>(manager.get());
        german = form->Texts();
    }
    void TearDown() override
    {
        form.reset();
        manager.reset();
        core.reset();
        // Any message a test announced but never got fails here.
        ScriptedAnswerer::instance().verifyDone();
    }
    void write(const QString& name, const QByteArray& bytes) { folder.write(name, bytes); }
    // The language folder is the program folder, as the program sets it.
    void useProgramFolder() { manager->SetLangsDir(folder.path()); }
    QStringList langs() const
    {
        QStringList l;
        for (int i = 0; i < manager->LangsCount(); ++i) l << manager->Langs(i);
        return l;
    }
    QStringList skippedKeys() const
    {
        QStringList keys;
        for (const auto& s : core->SkippedKeys()) keys << s.key;
        return keys;
    }

    // Declared first, so it is destroyed last, after everything that may still read the folder.
    TempProgramFolder folder;
    std::unique_ptr<TTranslationCore> core;
    std::unique_ptr<TTranslationManager> manager;
    std::unique_ptr<TSampleForm> form;
    QStringList german;
    int translations = 0;
};

// Without a core, a manager throws both on switching language and on counting languages. Only one
// core may exist at a time: a second throws and leaves the first in place, and the global pointer
// clears when the core goes.
TEST(TranslationCoreTest, OneCorePerProcessAndManagersNeedIt)
{
    EXPECT_EQ(TTranslationCore::GetTranslationCore(), nullptr);
    TTranslationManager orphan;
    try {
        orphan.SetCurrentLang("English");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Core multi lang is not assigned");
    }
    try {
        (void)orphan.LangsCount();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Core translation is not assigned.");
    }
    {
        TTranslationCore core;
        EXPECT_EQ(TTranslationCore::GetTranslationCore(), &core);
        try {
            TTranslationCore second;
            ADD_FAILURE() << "a second core was made";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith("Core Multi Lang is single instance class."));
        }
        EXPECT_EQ(TTranslationCore::GetTranslationCore(), &core);
        // Managers made before the core are not registered with it.
        EXPECT_TRUE(core.Managers().isEmpty());
    }
    EXPECT_EQ(TTranslationCore::GetTranslationCore(), nullptr);
}

// One English file must reach every kind of path, and translation runs once. The combo's selection
// stays, the second panel stays because the file names only item 0, and no key is skipped.
TEST_F(TranslationTest, PathsOfTheFileSetTextsListsAndItems)
{
    write("English.lng", kEnglish);
    useProgramFolder();
    manager->SetCurrentLang("English");
    EXPECT_EQ(manager->CurrentLang(), "English");
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(form->windowTitle(), "Sample");
    EXPECT_EQ(form->Label1->text(), "Width");
    EXPECT_EQ(form->Button1->text(), "Close");
    EXPECT_EQ(form->Button1->toolTip(), "Close the window");
    EXPECT_EQ(form->Button1->width(), 120);
    EXPECT_EQ(form->Memo1->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(form->Combo->itemText(1), "Flexible hose");
    EXPECT_EQ(form->Combo->currentIndex(), 2);  // the chosen material stays chosen
    EXPECT_EQ(form->Menu->title(), "&File");
    EXPECT_EQ(form->mNeu->text(), "&New project");
    EXPECT_EQ(form->Holder->item(1), "Duct Calculator");
    EXPECT_EQ(form->StatusBar1->property("Panels").toList().at(0).toMap().value("Text").toString(), "Ready");
    EXPECT_EQ(form->StatusBar1->property("Panels").toList().at(1).toMap().value("Text").toString(), "-");
    EXPECT_TRUE(core->SkippedKeys().isEmpty());
}

// Keys that would change behaviour rather than text are refused: cipher and translator settings,
// enabled, visible, help context, colour, shortcut, tag and font style. Values that do not parse,
// unknown components and list items out of range are skipped too. Each skip is logged in file
// order with its section and a reason, and the one valid caption still applies.
TEST_F(TranslationTest, RefusedAndUnfitKeysAreSkippedAndChangeNothing)
{
    write("Evil.lng",
          "[TSampleForm]\r\n"
          "FileCipher.IntKey=12345\r\n"
          "FileCipher.Outfile='/tmp/x'\r\n"
          "FormTranslator.Manager=nil\r\n"
          "Button1.Enabled=False\r\n"
          "Button1.Visible=False\r\n"
          "Button1.HelpContext=1\r\n"
          "Button1.Color=clRed\r\n"
          "mNeu.ShortCut=0\r\n"
          "mNeu.Enabled=False\r\n"
          "StatusBar1.Tag=9\r\n"
          "Label1.Font.Style=[fsBold]\r\n"
          "Button1.Height=abc\r\n"
          "Label1.Alignment=taNowhere\r\n"
          "Nobody.Caption='x'\r\n"
          "StatusBar1.Panels.Items(5).Text='x'\r\n"
          "Label1.Caption='Still translated'\r\n");
    useProgramFolder();
    manager->SetCurrentLang("Evil");
    EXPECT_EQ(form->FileCipher->IntKey(), 38027154);
    EXPECT_EQ(form->FileCipher->Outfile(), "");
    EXPECT_EQ(form->Translator->Manager(), manager.get());
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_FALSE(form->Button1->isHidden());
    EXPECT_EQ(form->Button1->property("HelpContext").toInt(), 280);
    EXPECT_EQ(form->mNeu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(form->mNeu->isEnabled());
    EXPECT_EQ(form->StatusBar1->property("Tag").toInt(), 7);
    EXPECT_FALSE(form->Label1->font().bold());
    EXPECT_EQ(form->Button1->height(), 25);  // never 0
    EXPECT_TRUE(form->Label1->alignment() & Qt::AlignLeft);
    EXPECT_EQ(form->Label1->text(), "Still translated");
    EXPECT_EQ(skippedKeys(), QStringList({"FileCipher.IntKey", "FileCipher.Outfile", "FormTranslator.Manager",
                                          "Button1.Enabled", "Button1.Visible", "Button1.HelpContext",
                                          "Button1.Color", "mNeu.ShortCut", "mNeu.Enabled", "StatusBar1.Tag",
                                          "Label1.Font.Style", "Button1.Height", "Label1.Alignment",
                                          "Nobody.Caption", "StatusBar1.Panels.Items(5).Text"}));
    for (const auto& s : core->SkippedKeys()) {
        EXPECT_EQ(s.section, "TSampleForm");
        EXPECT_FALSE(s.reason.isEmpty()) << s.key.toStdString();
    }
}

// An unknown name changes nothing, and the name matches the list in any case but is stored as
// listed. Setting the current language or an unknown one again does not translate again. The
// changing handlers get the old and new values and can veto both the language and the folder.
TEST_F(TranslationTest, UnknownOrSameLanguageAndCancelChangeNothing)
{
    write("English.lng", kEnglish);
    useProgramFolder();
    manager->SetCurrentLang("Klingonisch");
    EXPECT_EQ(manager->CurrentLang(), "");
    EXPECT_EQ(translations, 0);
    EXPECT_EQ(form->Texts(), german);

    manager->SetCurrentLang("english");  // any case; the list's spelling counts
    EXPECT_EQ(manager->CurrentLang(), "English");
    EXPECT_EQ(translations, 1);
    manager->SetCurrentLang("English");
    manager->SetCurrentLang("Klingonisch");
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(manager->CurrentLang(), "English");

    QString asked;
    manager->CurrentLangChanging = [&](QObject* sender, const QString& from, const QString& to, bool& cancel) {
        EXPECT_EQ(sender, manager.get());
        asked = from + "->" + to;
        cancel = true;
    };
    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(asked, "English->Deutsch");
    EXPECT_EQ(manager->CurrentLang(), "English");
    EXPECT_EQ(form->Label1->text(), "Width");

    manager->LangsDirChanging = [&](QObject*, const QString& from, const QString& to, bool& cancel) {
        asked = from + "->" + to;
        cancel = true;
    };
    manager->SetLangsDir("/elsewhere");
    EXPECT_EQ(asked, folder.path() + "->/elsewhere");
    EXPECT_EQ(manager->LangsDir(), folder.path());
    // Two languages stay listed: English from its file, and Deutsch.
    EXPECT_EQ(manager->LangsCount(), 2);
}

// Only files with a non-empty name and the .lng extension in any case count; folders and other
// extensions do not. Deutsch comes first and the rest are sorted without regard to case.
TEST_F(TranslationTest, LanguageListAndFolderRules)
{
    write("Zulu.lng", "");
    write("english.LNG", kEnglish);
    write("Deutsch.lng", "");
    write("aachen.lng", "");
    write(".lng", "");
    write("notes.txt", "");
    write("Dutch.lng.bak", "");
    ASSERT_TRUE(QDir(folder.path()).mkdir("Folder.lng"));
    useProgramFolder();
    EXPECT_EQ(langs(), QStringList({"Deutsch", "aachen", "english", "Zulu"}));
    // The file opened is the one the scan found.
    manager->SetCurrentLang("English");
    EXPECT_EQ(manager->CurrentLang(), "english");
    EXPECT_EQ(form->Label1->text(), "Width");

    // The same folder in other letters is no change: no rescan.
    write("Late.lng", "");
    QString upper = folder.path();
    manager->SetLangsDir(upper.toUpper() == upper ? upper : upper.toUpper());
    EXPECT_EQ(manager->LangsDir(), folder.path());
    EXPECT_FALSE(langs().contains("Late"));

    // Backslashes are separators; the trailing one is added.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Language"));
    QFile::copy(folder.file("english.LNG"), folder.file("Language/english.lng"));
    // folder.path() ends with a separator, so the new folder name is appended straight on.
    QString dos = folder.path() + "Language";
    dos.replace('/', '\\');
    manager->SetLangsDir(dos);
    EXPECT_EQ(manager->LangsDir(), folder.path() + "Language/");
    EXPECT_EQ(langs(), QStringList({"Deutsch", "english"}));
    // The language has a file in the new folder: it stays.
    EXPECT_EQ(manager->CurrentLang(), "english");
    EXPECT_EQ(form->Label1->text(), "Width");

    // A relative folder lies in the program folder, whatever the working folder.
    const QString cwd = QDir::currentPath();
    // Moving the working folder away shows that the relative path is resolved against the program
    // folder.
    QDir::setCurrent(QDir::tempPath());
    manager->SetLangsDir(".\\Nowhere\\");
    QDir::setCurrent(cwd);
    EXPECT_EQ(core->LangsFolder(), folder.path() + "Nowhere/");
    // Deutsch is listed even though the folder holds no files.
    EXPECT_EQ(langs(), QStringList({"Deutsch"}));
    // The language is gone: the form is German again.
    EXPECT_EQ(manager->CurrentLang(), "");
    EXPECT_EQ(form->Texts(), german);

    manager->SetLangsDir("Language");
    EXPECT_EQ(core->LangsFolder(), folder.path() + "Language/");
    EXPECT_EQ(langs(), QStringList({"Deutsch", "english"}));
    EXPECT_EQ(manager->CurrentLang(), "");  // no language the user did not choose

    // An empty folder lists nothing.
    manager->SetLangsDir("");
    EXPECT_EQ(manager->LangsDir(), "");
    EXPECT_EQ(manager->LangsCount(), 0);
}

// Switching replaces texts rather than layering them: a partial file's missing keys fall back to
// German, and Deutsch or the empty name restores every recorded text. Indices 1 and 8 are Label1's
// caption and the first combo item.
TEST_F(TranslationTest, EnglishThenPartialThenDeutschGivesEveryGermanTextBack)
{
    write("English.lng", kEnglish);
    write("Partial.lng", "[TSampleForm]\nLabel1.Caption='Breite (teilweise)'\nKanalartCombo.Items.Strings='Blech'\n");
    useProgramFolder();
    manager->SetCurrentLang("English");
    const QStringList english = form->Texts();
    EXPECT_NE(english, german);

    manager->SetCurrentLang("Partial");
    QStringList expected = german;
    expected[1] = "Breite (teilweise)";
    expected[8] = "Blech";
    EXPECT_EQ(form->Texts(), expected);

    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(form->Texts(), german);
    manager->SetCurrentLang("English");
    EXPECT_EQ(form->Texts(), english);
    manager->SetCurrentLang("");
    EXPECT_EQ(form->Texts(), german);

    // A Deutsch.lng is applied over the forms' own texts.
    write("Deutsch.lng", "[TSampleForm]\nButton1.Caption='Schließen'\n");
    // The same folder in another spelling, so it is scanned again and the newly written
    // Deutsch.lng is found.
    manager->SetLangsDir(folder.path() + "x/..");
    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(form->Button1->text(), QString::fromUtf8("Schließen"));
}

// Fonts come back as they were: a pixel size stays a pixel size and a point size a point size.
// Font style is refused, so the button never turns bold.
TEST_F(TranslationTest, FontsComeBackExactly)
{
    QFont pixels(QStringLiteral("Liberation Sans"));
    pixels.setPixelSize(11);
    form->Label1->setFont(pixels);
    QFont points(QStringLiteral("Liberation Serif"));
    points.setPointSize(9);
    form->Button1->setFont(points);
    write("Fonts.lng", "[TSampleForm]\nLabel1.Font.Size=14\nLabel1.Font.Name='DejaVu Sans'\n"
                       "Button1.Font.Height=-20\nButton1.Font.Style=[fsBold]\n");
    useProgramFolder();
    manager->SetCurrentLang("Fonts");
    EXPECT_EQ(form->Label1->font().pointSize(), 14);
    EXPECT_EQ(form->Label1->font().family(), "DejaVu Sans");
    EXPECT_EQ(form->Button1->font().pixelSize(), 20);
    EXPECT_FALSE(form->Button1->font().bold());
    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(form->Label1->font().pixelSize(), 11);
    EXPECT_EQ(form->Label1->font().family(), "Liberation Sans");
    EXPECT_EQ(form->Button1->font().pixelSize(), 12);  // 9 points at 96 dots per inch
}

// A list value never changes the number of items and the selected index stays. A short list
// replaces only the leading items, and a long one is cut to the present count; the memo's two
// lines take only '1' and '2'.
TEST_F(TranslationTest, ListsKeepTheirNumberOfItems)
{
    write("Short.lng", "[TSampleForm]\nKanalartCombo.Items.Strings='Sheet'\nMessStrHolder1.Strings.Strings=''\n");
    write("Long.lng", "[TSampleForm]\nKanalartCombo.Items.Strings='a','b','c','d','e'\nMemo1.Lines.Strings='1','2','3'\n");
    useProgramFolder();
    manager->SetCurrentLang("Short");
    EXPECT_EQ(form->Combo->count(), 3);
    EXPECT_EQ(form->Combo->itemText(0), "Sheet");
    EXPECT_EQ(form->Combo->itemText(1), "Flexibler Schlauch");
    EXPECT_EQ(form->Holder->Strings(), QStringList({"", "Strombaurechner", "Teilstrecke"}));
    manager->SetCurrentLang("Long");
    EXPECT_EQ(form->Combo->count(), 3);
    EXPECT_EQ(form->Combo->itemText(0), "a");
    EXPECT_EQ(form->Combo->itemText(2), "c");
    EXPECT_EQ(form->Combo->currentIndex(), 2);
    EXPECT_EQ(form->Memo1->toPlainText(), "1\n2");
}

TEST_F(TranslationTest, AListValueOutsideItsFormIsSkippedWhole)
{
    // Entries in quotes, separated by commas; anything else is no list, and
    // none of its pieces reaches the form (which texts are no list:
    // SplitQuotedListTest).
    const char* const values[] = {
        "Sheet metal,Flexible hose",  // entries without quotes
        "'Sheet metal','Flexible",    // a quote left open
    };
    useProgramFolder();
    int n = 0;
    for (const char* value : values) {
        const QString name = QStringLiteral("Form%1").arg(++n);
        write(name + ".lng", QByteArray("[TSampleForm]\nKanalartCombo.Items.Strings=") + value
                                 + "\nLabel1.Caption='Width'\n");
        // Clearing the folder and setting it again rescans it, so the file just written is listed.
        manager->SetLangsDir(QString());
        useProgramFolder();
        manager->SetCurrentLang(name);
        ASSERT_EQ(manager->CurrentLang(), name);
        EXPECT_EQ(form->Label1->text(), "Width") << value;  // the file's other keys count
        QStringList items;
        for (int i = 0; i < form->Combo->count(); ++i) items << form->Combo->itemText(i);
        // Entries 8 to 10 of the German texts are the three original combo items.
        EXPECT_EQ(items, german.mid(8, 3)) << value;
        EXPECT_EQ(skippedKeys(), QStringList{"KanalartCombo.Items.Strings"}) << value;
    }
}

TEST_F(TranslationTest, Utf8WithMarkAndWindows1252Files)
{
    // "#128" to "#159" name the code page's characters in a Windows-1252
    // file (texts and resource strings), the Unicode code points in one that
    // shows itself as UTF-8; list entries are taken as they stand.
    const QByteArray keys = "Button1.Caption='10 '#150' 20 '#128\r\n"
                            "KanalartCombo.Items.Strings='Blech #150','Holz'\r\n"
                            "[ResourceStrings]\r\n"
                            "1014_SPreviewOf=#132'of'#147\r\n";
    // Starts with the UTF-8 byte order mark and writes the umlaut as UTF-8 bytes.
    write("Bom.lng", "\xEF\xBB\xBF[TSampleForm]\r\nLabel1.Caption='L\xC3\xA4nge'\r\n" + keys);
    // No mark and a single-byte umlaut, so the file is read as the code page; a number above 255,
    // such as #8364, is taken as a code point.
    write("Ansi.lng", "[TSampleForm]\r\nLabel1.Caption='L\xE4nge '#8364\r\n" + keys);
    write("Ascii.lng", "[TSampleForm]\r\nLabel1.Caption='L'#228'nge'\r\n" + keys);
    useProgramFolder();
    manager->SetCurrentLang("Bom");
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Länge"));
    EXPECT_EQ(form->Button1->text(), QString::fromUtf8("10 \u0096 20 \u0080"));
    // Inside a list entry '#150' stays plain text.
    EXPECT_EQ(form->Combo->itemText(0), QStringLiteral("Blech #150"));
    EXPECT_EQ(LoadStr(1014), QString::fromUtf8("\u0084of\u0093"));
    manager->SetCurrentLang("Ansi");
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Länge €"));
    EXPECT_EQ(form->Button1->text(), QString::fromUtf8("10 – 20 €"));
    EXPECT_EQ(form->Combo->itemText(0), QStringLiteral("Blech #150"));
    EXPECT_EQ(form->Combo->itemText(1), QStringLiteral("Holz"));
    EXPECT_EQ(LoadStr(1014), QString::fromUtf8("„of“"));
    // A file of plain ASCII, the usual one to write "#nnn" in, is the code
    // page's as well.
    manager->SetCurrentLang("Ascii");
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8("Länge"));
    EXPECT_EQ(form->Button1->text(), QString::fromUtf8("10 – 20 €"));
    EXPECT_EQ(LoadStr(1014), QString::fromUtf8("„of“"));
    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(form->Texts(), german);
}

// Resource strings are matched by the number before the underscore, and spaces around it are
// allowed. Of two keys with the same number the first wins, 12345 is not taken for 1234, and a key
// without a number is ignored.
TEST_F(TranslationTest, ResourceStringsByIdentifier)
{
    write("English.lng",
          "[ResourceStrings]\n"
          "12345_SLonger='longer'\n"
          " 1234 _SShort='short'\n"
          "1234_SAgain='ignored'\n"
          "65170_SMsgDlgYes='&Yes'\n"
          "1014_SPreviewOf='of'\n"
          "abc_SNoNumber='x'\n");
    useProgramFolder();
    QString text;
    EXPECT_FALSE(core->FindResourceString(1234, text));  // no language yet
    // Before any language is set, the built-in German text answers.
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Ja");
    manager->SetCurrentLang("English");
    ASSERT_TRUE(core->FindResourceString(1234, text));
    EXPECT_EQ(text, "short");
    ASSERT_TRUE(core->FindResourceString(12345, text));
    EXPECT_EQ(text, "longer");
    EXPECT_FALSE(core->FindResourceString(123, text));
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Yes");
    // A string the file lacks keeps its built-in text.
    EXPECT_EQ(LoadResString(SMsgDlgNo), "&Nein");  // not in the file
    EXPECT_EQ(LoadStr(1014), "of");
    // Dialog button captions go through the same lookup.
    EXPECT_EQ(MessageDlgButtons(mbYes).at(0).text, "&Yes");

    // Switched off, the built-in texts answer.
    manager->SetTranslateResourceStrings(false);
    EXPECT_FALSE(manager->TranslateResourceStrings());
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Ja");
    EXPECT_EQ(LoadStr(1014), "von");
    manager->SetTranslateResourceStrings(true);
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Yes");
    manager->SetCurrentLang("Deutsch");
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Ja");

    // Without a core, nothing is redirected.
    manager->SetCurrentLang("English");
    form.reset();
    manager.reset();
    core.reset();
    EXPECT_EQ(LoadResString(SMsgDlgYes), "&Ja");
}

// The file was listed but can no longer be read when chosen. Its name is reported once, the
// language still becomes current, and the form keeps its German texts.
TEST_F(TranslationTest, UnreadableLanguageFileIsNamedOnce)
{
    write("English.lng", kEnglish);
    useProgramFolder();
    // The file turns into something that cannot be read after the scan.
    ASSERT_TRUE(QFile::remove(folder.file("English.lng")));
    // A folder with the file's name makes the open fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir("English.lng"));
    ScriptedAnswerer::instance().expectMessage("English.lng kann nicht gelesen werden");
    manager->SetCurrentLang("English");
    ScriptedAnswerer::instance().verifyDone();
    EXPECT_EQ(manager->CurrentLang(), "English");
    EXPECT_EQ(form->Texts(), german);
}

// The manager runs its own before handler first and its after handler last. In between it runs
// each translator in registration order, each with its before and after handlers.
TEST_F(TranslationTest, TranslatorsFollowTheirManagerInOrder)
{
    write("English.lng", kEnglish);
    useProgramFolder();
    QStringList log;
    form->Translator->BeforeTranslate = [&](QObject*) { log << "before sample"; };
    form->Translator->AfterTranslate = [&](QObject*) { log << "after sample"; };
    auto other = std::make_unique<TOtherForm>(manager.get());
    other->Translator->AfterTranslate = [&](QObject*) { log << "after other"; };
    manager->BeforeAllTranslate = [&](QObject*) { log << "all before"; };
    manager->AfterAllTranslate = [&](QObject*) { log << "all after"; };
    EXPECT_EQ(manager->Translators(), QList<TFormTranslator*>({form->Translator, other->Translator}));
    manager->SetCurrentLang("English");
    EXPECT_EQ(log, QStringList({"all before", "before sample", "after sample", "after other", "all after"}));
    EXPECT_EQ(other->Label1->text(), "Name (en)");

    // A form loaded while a language is current comes up translated.
    TOtherForm late(nullptr);
    late.Translator->SetManager(manager.get());
    EXPECT_EQ(late.Label1->text(), "Name");
    late.Translator->Loaded();
    EXPECT_EQ(late.Label1->text(), "Name (en)");

    // A translator that goes unregisters; a manager that goes releases its translators.
    other.reset();
    // Two translators remain: the sample form's and the late form's.
    EXPECT_EQ(manager->Translators().size(), 2);
    form->Translator->SetManager(manager.get());  // unchanged: no second registration
    EXPECT_EQ(manager->Translators().size(), 2);
    EXPECT_EQ(core->Managers(), QList<TTranslationManager*>({manager.get()}));
    // Destroying the manager clears every translator's manager and removes the manager from the
    // core.
    manager.reset();
    EXPECT_EQ(form->Translator->Manager(), nullptr);
    EXPECT_EQ(late.Translator->Manager(), nullptr);
    EXPECT_TRUE(core->Managers().isEmpty());
    // Without a manager nothing is translated, but the events still fire.
    log.clear();
    form->Translator->Translate();
    EXPECT_EQ(log, QStringList({"before sample", "after sample"}));
}

}  // namespace

#include "test_translation.moc"
