// The help file that ships beside the program: an anchor for every help
// context the windows can ask for, F1 on the named controls of the real
// windows opening the right topic in it, plain HTML, and the numbers of its
// worked example as the calculation gives them with the delivered values.
#include "test_eingaben_hilfen.h"

#include "app/About.h"
#include "app/Berechnung.h"
#include "app/DruckKopfForm.h"
#include "app/GrundlagenDLG.h"
#include "app/ProjektDatei.h"
#include "app/SBWert.h"
#include "app/Strombau.h"
#include "app/Teilstrecke.h"
#include "app/UserForm.h"
#include "common/TestSupport.h"
#include "grid/CellGrid.h"
#include "platform/Cp1252.h"
#include "platform/CurrencyEdit.h"
#include "platform/FormResource.h"
#include "platform/IniFile.h"
#include "platform/TipOfDay.h"
#include "platform/Help.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "platform/PropertyPath.h"
#include "platform/ResourceStrings.h"
#include "platform/SpeedBar.h"
#include "print/PreviewForm.h"
#include "support/FileCipher.h"
#include "support/LangIniFile.h"
#include "support/PasswordDialogs.h"
#include "support/Translation.h"
#include "support/UrlLabels.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

ScriptedAnswerer& answerer() { return ScriptedAnswerer::instance(); }

const QString kHelpName = QStringLiteral("Strombaurechner.html");

QString helpSource() { return SourceDir() + QStringLiteral("/data/") + kHelpName; }

// Section 1 of `projekt`, a round sheet-metal pipe of 160 mm with 500 m³/h
// over 10 m, as a project file may bring it.
TTeilstrecke& rundrohr160(TProjekt& projekt)
{
    projekt.ResizeSections(1);
    TTeilstrecke& r = projekt.Section(1);
    r.Volumenstrom = QStringLiteral("500");
    r.Laenge = QStringLiteral("10");
    r.Kanalform = QStringLiteral("1");
    r.Materialart = QStringLiteral("0");
    r.DNRohr = QStringLiteral("160");
    return r;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The ids of the elements of an HTML text.
QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral("<[a-zA-Z][^>]*\\sid=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& m : id.globalMatch(html)) ids.insert(m.captured(1));
    return ids;
}

// Every help context the forms give their windows and controls.
QSet<int> formHelpContexts()
{
    QSet<int> contexts;
    static const QRegularExpression line(QStringLiteral("^\\s*HelpContext\\s*=\\s*(\\d+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    QDirIterator it(SourceDir() + QStringLiteral("/data/forms"), {QStringLiteral("*.dfm")}, QDir::Files);
    while (it.hasNext()) {
        for (const QRegularExpressionMatch& m : line.globalMatch(readText(it.next())))
            contexts.insert(m.captured(1).toInt());
    }
    return contexts;
}

// ---- the file ----------------------------------------------------------------------

TEST(HilfeDatei, EveryHelpContextHasItsAnchor)
{
    const QString html = readText(helpSource());
    ASSERT_FALSE(html.isEmpty()) << helpSource().toStdString();
    const QSet<QString> ids = anchorsOf(html);

    QSet<int> contexts = formHelpContexts();
    contexts.insert(10);  // "? > Hilfe" opens the contents
    contexts.insert(TMainForm::BerichtHilfeKontext);  // F1 in the preview and the print dialog
    // The boxes of the project commands and of the tree's context menu, the tips.
    contexts.unite({TMainForm::ProjekteHilfeKontext, TMainForm::KontextmenueHilfeKontext, TMainForm::TippsHilfeKontext});
    // The contexts the windows use: if a form gains another, the help must
    // gain its topic too.
    EXPECT_EQ(contexts, (QSet<int>{10, 200, 210, 211, 220, 230, 240, 250, 260, 261, 262, 270, 280, 290}));
    for (int c : contexts) EXPECT_TRUE(ids.contains(QString::number(c))) << "no anchor for context " << c;

    // Each anchor is unique, and every link inside the file leads somewhere.
    static const QRegularExpression anyId(QStringLiteral("\\sid=\"([^\"]+)\""));
    QMap<QString, int> seen;
    for (const QRegularExpressionMatch& m : anyId.globalMatch(html)) ++seen[m.captured(1)];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "id used twice: " << it.key().toStdString();
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]*)\""));
    int links = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
        ++links;
        EXPECT_TRUE(ids.contains(m.captured(1))) << "link to a missing anchor #" << m.captured(1).toStdString();
    }
    EXPECT_GE(links, 9) << "the contents link every topic";
}

TEST(HilfeDatei, PlainHtmlThatAnyBrowserShows)
{
    const QString html = readText(helpSource());
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // No scripts, no event handlers, nothing fetched from elsewhere.
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("\\son[a-z]+\\s*="),
                                                  QRegularExpression::CaseInsensitiveOption)));
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(src|href)=\"(https?:|//|file:)"))));
    // Its pictures are drawn inside it.
    EXPECT_GE(html.count(QStringLiteral("<svg ")), 3);
    EXPECT_EQ(html.count(QStringLiteral("<svg ")), html.count(QStringLiteral("</svg>")));
    // Well formed as far as a browser minds: every opened block is closed.
    for (const char* tag : {"h2", "h3", "table", "p", "ul", "ol", "dl", "pre"}) {
        const QString t = QString::fromLatin1(tag);
        EXPECT_EQ(html.count(QRegularExpression(QStringLiteral("<%1[\\s>]").arg(t))),
                  html.count(QStringLiteral("</%1>").arg(t)))
            << tag;
    }
    // The file is valid UTF-8 (the umlauts read back).
    EXPECT_TRUE(html.contains(QStringLiteral("Strömungsgeschwindigkeit")));
    EXPECT_FALSE(html.contains(QChar::ReplacementCharacter));
}

TEST(HilfeDatei, TheBuildPlacesItBesideTheProgram)
{
    const QString built = QFileInfo(QStringLiteral(SB_PROGRAM_FILE)).absolutePath() + QLatin1Char('/') + kHelpName;
    ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
    EXPECT_TRUE(readText(built) == readText(helpSource())) << "the built copy is not the shipped file";
    // The program's help command looks for exactly this file.
    EXPECT_EQ(HtmlHelpFile(QFileInfo(built).absolutePath() + QStringLiteral("/Strombaurechner.hlp")).toStdString(),
              QFileInfo(built).absoluteFilePath().toStdString());
}

// ---- the worked example --------------------------------------------------------------

// The texts of the elements whose id starts with `prefix`, by the name of
// the number they show: a number shown again has the id of its first
// showing with "_2", "_3" ... after it.
QMultiMap<QString, QString> numberTexts(const QString& html, const QString& prefix)
{
    QMultiMap<QString, QString> texts;
    const QRegularExpression el(QStringLiteral("<[a-z]+[^>]*\\sid=\"(%1[^\"_]*)(_[0-9]+)?\"[^>]*>([^<]*)<")
                                    .arg(QRegularExpression::escape(prefix)));
    for (const QRegularExpressionMatch& m : el.globalMatch(html)) texts.insert(m.captured(1), m.captured(3));
    return texts;
}

// Every number of `shown` is the one `expected` gives for its name, and
// every expected number is shown.
void ExpectNumbers(const QMultiMap<QString, QString>& shown, const QMap<QString, QString>& expected)
{
    EXPECT_EQ(QStringList(shown.uniqueKeys()).join(QLatin1Char(' ')).toStdString(),
              QStringList(expected.keys()).join(QLatin1Char(' ')).toStdString());
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        EXPECT_EQ(it.value().toStdString(), expected.value(it.key(), QStringLiteral("<nicht gerechnet>")).toStdString())
            << it.key().toStdString();
}

TEST(HilfeDatei, LimitsAreThoseOfTheProgram)
{
    QMap<QString, QString> expected;
    expected[QStringLiteral("grenze-tsname")] = QString::number(decltype(TTeilstrecke::Bezeichnung)::Width);
    expected[QStringLiteral("grenze-tsanzahl")] = QString::number(MaxTSAnzahl);
    ExpectNumbers(numberTexts(readText(helpSource()), QStringLiteral("grenze-")), expected);
}

TEST(HilfeDatei, TheAccessCodeIsTheOneTheProgramAsksFor)
{
    // Where the help names the technical data it gives the code; the F1 test
    // below opens the dialog with the code read from the help.
    QMap<QString, QString> expected;
    expected[QStringLiteral("zugangscode")] = QString::fromLatin1(TMainForm::TechnikZugangscode);
    const QMultiMap<QString, QString> shown = numberTexts(readText(helpSource()), QStringLiteral("zugangscode"));
    ExpectNumbers(shown, expected);
    EXPECT_GE(shown.size(), 2);
    // So does the README.
    const QString readme = readText(SourceDir() + QStringLiteral("/README.md"));
    ASSERT_FALSE(readme.isEmpty());
    EXPECT_TRUE(readme.contains(QLatin1Char('`') + expected.first() + QLatin1Char('`')));
}

// The help's text as a reader sees it: no tags, entities read, every run of
// white space one blank.
QString plainHelpText()
{
    QString t = readText(helpSource());
    static const QRegularExpression tag(QStringLiteral("<[^>]*>")), space(QStringLiteral("\\s+"));
    t.remove(tag);
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.replace(space, QStringLiteral(" "));
}

// A message as the help quotes it: what the situation put in between
// „ “ (or ' ') stands as "…".
QString asQuoted(QString message)
{
    static const QRegularExpression german(QStringLiteral("„[^“]*“")), plain(QStringLiteral("'[^']*'"));
    message.replace(german, QStringLiteral("„…“"));
    message.replace(plain, QStringLiteral("'…'"));
    return message;
}

TEST(HilfeDatei, TheCalculationMessagesItExplainsAreThoseOfTheProgram)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    const TWertDateiStand werte;
    const QString help = plainHelpText();

    // A section as a project file may bring it, calculated after one change.
    const auto messageAfter = [&werte](const std::function<void(TTeilstrecke&)>& change) {
        TProjekt projekt;
        TTeilstrecke& r = rundrohr160(projekt);
        r.Bezeichnung = QStringLiteral("Zuluft");
        change(r);
        try {
            CalculateSection(projekt, 1, werte);
        } catch (const ECalcError& e) {
            return e.Message();
        }
        return QStringLiteral("<gerechnet>");
    };
    ASSERT_EQ(messageAfter([](TTeilstrecke&) {}).toStdString(), "<gerechnet>");

    const QStringList messages = {
        messageAfter([](TTeilstrecke& r) { r.Laenge = QStringLiteral("zehn"); }),
        messageAfter([](TTeilstrecke& r) { r.Kanalform = QStringLiteral("7"); }),
        messageAfter([](TTeilstrecke& r) { r.Materialart = QStringLiteral("9"); }),
        messageAfter([](TTeilstrecke& r) {
            r.DNRohr = QStringLiteral("0");
            r.Geschw = QStringLiteral("1E-320");  // a velocity that leaves no finite section
        }),
        messageAfter([](TTeilstrecke& r) { r.Volumenstrom = QStringLiteral("999999999"); }),
    };
    // They name the section by number and name; the help writes them as
    // "n" and "Name".
    static const QRegularExpression section(QStringLiteral("^Teilstrecke 1 \\(Zuluft\\): "));
    for (QString m : messages) {
        ASSERT_NE(m.toStdString(), "<gerechnet>");
        ASSERT_TRUE(m.contains(section)) << m.toStdString();
        m = asQuoted(m.replace(section, QStringLiteral("Teilstrecke n (Name): ")));
        // The result the field would cut stands as "…" too.
        m.replace(QRegularExpression(QStringLiteral("Das Ergebnis \\S+ ist")), QStringLiteral("Das Ergebnis … ist"));
        EXPECT_TRUE(help.contains(m)) << m.toStdString();
    }

    // A field beyond what the record takes below zero.
    TProjekt projekt;
    answerer().expectMessage(QStringLiteral("ist zu klein"));
    EXPECT_FALSE(eingaben_test::StoreRound(projekt, eingaben_test::roundPipe("500", "10", "160", "-2000000000"), werte));
    answerer().verifyDone();
    ASSERT_FALSE(answerer().asked().empty());
    const QString zuKlein = asQuoted(answerer().asked().back().text);
    EXPECT_TRUE(help.contains(zuKlein)) << zuKlein.toStdString();
}

// The message as the help quotes it: the parts the situation fills in
// (a file, a character) stand as "…", the line breaks of the box as blanks.
QString withPlaces(QString message, const QStringList& parts)
{
    for (const QString& part : parts) message.replace(part, QStringLiteral("…"));
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return message.replace(breaks, QStringLiteral(" "));
}

// The one message `act` shows, as the help quotes it.
QString shownMessage(const QString& part, const std::function<void()>& act, const QStringList& places = {})
{
    answerer().expectMessage(part);
    act();
    answerer().verifyDone();
    if (answerer().asked().empty()) return QStringLiteral("<keine Meldung>");
    return withPlaces(answerer().asked().back().text, places);
}

TEST(HilfeDatei, TheMessagesOfValueFileCipherLinkAndStartAreThoseOfTheProgram)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    const QString help = plainHelpText();
    const QString valueFile = QDir::toNativeSeparators(WertDateiPfad());
    QStringList quoted;

    // Saving user data with a character the value file cannot keep.
    TUserEingaben user;
    user.Firma = QStringLiteral("Δp-Technik");
    quoted << shownMessage(QStringLiteral("Das Zeichen"), [&] { EXPECT_FALSE(WriteUserEingaben(user)); },
                           {DescribeCharacter(user.Firma, 0), valueFile});

    // The enciphered and the plain value file side by side at start; No
    // keeps the plain one.
    TFileCipher cipher;
    cipher.SetIntKey(38027154);
    ASSERT_TRUE(SBWerte_ent_und_verschluesseln(cipher, 1));
    ASSERT_TRUE(folder.installValueFile());
    answerer().expectMessage(QStringLiteral("gibt es schon"), mrNo);
    EXPECT_FALSE(SBWerte_ent_und_verschluesseln(cipher, 0));
    answerer().verifyDone();
    ASSERT_FALSE(answerer().asked().empty());
    quoted << withPlaces(answerer().asked().back().text, {});

    // An enciphered file that is not this program's.
    QFile::remove(WertDateiPfad());
    folder.write(QStringLiteral("SBWert.dec"), QByteArray("kein Schluessel hier"));
    quoted << shownMessage(QStringLiteral("Bad password"), [&] { EXPECT_FALSE(SBWerte_ent_und_verschluesseln(cipher, 0)); });

    // A file the cipher cannot read, or cannot write.
    const QString missing = folder.file(QStringLiteral("fehlt/SBWert.dec"));
    const QString unwritable = folder.file(QStringLiteral("fehlt/SBWert.Dat"));
    TFileCipher reader;
    reader.SetInfile(missing);
    reader.SetOutfile(folder.file(QStringLiteral("SBWert.Dat")));
    quoted << shownMessage(QStringLiteral("nicht gelesen"), [&] { EXPECT_FALSE(reader.Decrypt()); },
                           {QDir::toNativeSeparators(missing)});
    TFileCipher writer;
    writer.SetInfile(folder.file(QStringLiteral("SBWert.dec")));
    writer.SetOutfile(unwritable);
    quoted << shownMessage(QStringLiteral("nicht geschrieben"), [&] { EXPECT_FALSE(writer.Encrypt()); },
                           {QDir::toNativeSeparators(QFileInfo(unwritable).absoluteFilePath())});

    // The link of the program information that nothing opens.
    const UrlOpener previous = SetUrlOpener([](const QUrl&) { return false; });
    quoted << shownMessage(QStringLiteral("Adresse"), [] { EXPECT_FALSE(OpenUrl(QStringLiteral("https://example.org"))); },
                           {QStringLiteral("https://example.org")});
    SetUrlOpener(previous);

    // An unreadable language file, and a start that cannot see a second one.
    quoted << withPlaces(FmtLoadResString(SIniFileReadError, {QStringLiteral("/x/English.lng")}),
                         {QStringLiteral("/x/English.lng")});
    quoted << withPlaces(FmtLoadResString(SOneInstanceNoLock, {QStringLiteral("/x/lock")}), {QStringLiteral("/x/lock")});

    // A value file that cannot be written, alone and not as the project
    // file's "Fehler beim Speichern!".
    ASSERT_TRUE(folder.installValueFile());
    ASSERT_TRUE(QFile::setPermissions(WertDateiPfad(), QFile::ReadOwner));
    user.Firma = QStringLiteral("Technik GmbH");
    const QString notWritten = shownMessage(QStringLiteral("kann nicht geschrieben werden"),
                                            [&] { EXPECT_FALSE(WriteUserEingaben(user)); }, {valueFile});
    QFile::setPermissions(WertDateiPfad(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(readText(helpSource()).contains(QStringLiteral("<tr><td>") + notWritten + QStringLiteral("</td>")))
        << notWritten.toStdString();
    quoted << notWritten;

    // A PDF file or a printer that cannot begin the report.
    TPrinter printer;
    printer.SetPrinterName(TPrinter::PdfPrinterName());
    const QString pdf = folder.file(QStringLiteral("fehlt/Bericht.pdf"));
    printer.SetPdfFileName(pdf);
    EXPECT_FALSE(printer.BeginDoc());
    quoted << withPlaces(printer.ErrorText(), {QDir::toNativeSeparators(pdf)});
    quoted << withPlaces(FmtLoadResString(SPrinterCannotPrint, {QStringLiteral("Büro")}), {QStringLiteral("Büro")});

    for (const QString& m : quoted) EXPECT_TRUE(help.contains(m)) << m.toStdString();
}

TEST(HilfeDatei, TheRefusalOfATechnicalValueIsTheOneTheDialogShows)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    TGrundlagenForm dlg;
    dlg.FormActivate();
    dlg.BlechGefalztEdit->setText(QStringLiteral("0,1234"));
    TTechnikDaten daten;
    answerer().expectMessage(QStringLiteral("0,1234"));
    EXPECT_FALSE(dlg.DialogToConstants(daten));
    answerer().verifyDone();
    ASSERT_FALSE(answerer().asked().empty());
    const QString refusal = asQuoted(answerer().asked().back().text);
    EXPECT_TRUE(plainHelpText().contains(refusal)) << refusal.toStdString();
}

TEST(HilfeDatei, WorkedExampleShowsTheProgramsNumbers)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    QMap<QString, QString> expected;

    // The three sections of the example as the data tab and the fitting
    // tabs give them; stored and calculated as "Gesamtleitung berechnen" does.
    TProjekt projekt;
    projekt.ResizeSections(3);

    TSectionInputs s1;  // round pipe with a diameter
    s1.VpVorgabe = QStringLiteral("500");
    s1.TSLaenge = QStringLiteral("10");
    s1.DNRohr = QStringLiteral("160");
    s1.CountOfSlot(3) = QStringLiteral("2");   // smooth bend R/D 1,0
    s1.CountOfSlot(88) = QStringLiteral("1");  // Verschlussklappe
    s1.SectionCaption = QStringLiteral("Teilstrecke 1");

    TSectionInputs s2;  // round pipe with a velocity: the diameter follows
    s2.VpVorgabe = QStringLiteral("500");
    s2.TSLaenge = QStringLiteral("6");
    s2.Geschw = QStringLiteral("4");
    s2.SectionCaption = QStringLiteral("Teilstrecke 2");

    TSectionInputs s3;  // rectangular duct
    s3.RohrartChecked = false;
    s3.KanalartChecked = true;
    s3.OvalEnabled = true;
    s3.VpVorgabe = QStringLiteral("1200");
    s3.TSLaenge = QStringLiteral("8");
    s3.DNRohr = QStringLiteral("400");
    s3.KanalHoehe = QStringLiteral("200");
    s3.CountOfSlot(89) = QStringLiteral("1");  // Wetterschutzgitter
    s3.Fremd[1].Anzahl = QStringLiteral("1");
    s3.Fremd[1].Beschreibung = QStringLiteral("Schalldämpfer");
    s3.Fremd[1].Dp = QStringLiteral("35");
    s3.SectionCaption = QStringLiteral("Teilstrecke 3");

    {
        const TWertDateiStand werte;
        ASSERT_TRUE(werte.Available());
        ASSERT_TRUE(StoreSectionFromInputs(projekt, 1, s1, werte));
        ASSERT_TRUE(StoreSectionFromInputs(projekt, 2, s2, werte));
        ASSERT_TRUE(StoreSectionFromInputs(projekt, 3, s3, werte));
        TSectionInputs shown = s1;
        ASSERT_TRUE(CalculateAllSectionsCommand(projekt, shown, 1, werte));
    }
    const TTeilstrecke& r1 = projekt.Section(1);
    const TTeilstrecke& r2 = projekt.Section(2);
    const TTeilstrecke& r3 = projekt.Section(3);

    // Inputs and the delivered values the example names.
    expected[QStringLiteral("bsp1-v")] = r1.Volumenstrom;
    expected[QStringLiteral("bsp1-l")] = r1.Laenge;
    expected[QStringLiteral("bsp1-d")] = r1.DNRohr;
    expected[QStringLiteral("bsp1-zbogen")] = r1.Einbauten(3).Zeta;
    expected[QStringLiteral("bsp1-nbogen")] = r1.Einbauten(3).Anzahl;
    expected[QStringLiteral("bsp1-zklappe")] = r1.Einbauten(88).Zeta;
    expected[QStringLiteral("bsp-k")] = TWertDateiStand().ReadValue(QStringLiteral("Material"), QStringLiteral("EBlech"));
    // Results of section 1, and the steps between them.
    expected[QStringLiteral("bsp1-aex")] =
        FloatToStrF(CrossSectionArea(KanalformRund, StrToFloat(r1.DNRohr), 0), ffFixed, 7, 4);
    expected[QStringLiteral("bsp1-a")] = r1.Flaeche;
    expected[QStringLiteral("bsp1-w")] = r1.Geschw;
    expected[QStringLiteral("bsp1-dh")] = r1.HydrDurchm;
    expected[QStringLiteral("bsp1-r")] = FloatToStrF(FrictionGradient(StrToFloat(r1.HydrDurchm), StrToFloat(r1.Geschw),
                                                                       StrToFloat(expected[QStringLiteral("bsp-k")])),
                                                     ffFixed, 7, 2);
    expected[QStringLiteral("bsp1-dprohr")] = r1.DpRohr;
    expected[QStringLiteral("bsp1-zsumme")] = r1.ZetaSumme;
    expected[QStringLiteral("bsp1-dpform")] = r1.DpFormstueck;
    expected[QStringLiteral("bsp1-dpges")] = r1.DpGesamt;

    expected[QStringLiteral("bsp2-v")] = r2.Volumenstrom;
    expected[QStringLiteral("bsp2-l")] = r2.Laenge;
    expected[QStringLiteral("bsp2-win")] = s2.Geschw;
    expected[QStringLiteral("bsp2-w")] = r2.Geschw;
    expected[QStringLiteral("bsp2-droh")] =
        FloatToStrF(DimensionFromFlow(KanalformRund, StrToFloat(r2.Volumenstrom), 0, StrToFloat(s2.Geschw)), ffFixed, 7, 2);
    expected[QStringLiteral("bsp2-d")] = r2.DNRohr;
    expected[QStringLiteral("bsp2-a")] = r2.Flaeche;
    expected[QStringLiteral("bsp2-dh")] = r2.HydrDurchm;
    expected[QStringLiteral("bsp2-dprohr")] = r2.DpRohr;
    expected[QStringLiteral("bsp2-dpges")] = r2.DpGesamt;

    expected[QStringLiteral("bsp3-v")] = r3.Volumenstrom;
    expected[QStringLiteral("bsp3-l")] = r3.Laenge;
    expected[QStringLiteral("bsp3-a-in")] = r3.DNRohr;
    expected[QStringLiteral("bsp3-b-in")] = r3.KanalHoehe;
    expected[QStringLiteral("bsp3-zgitter")] = r3.Einbauten(89).Zeta;
    expected[QStringLiteral("bsp3-fremd")] = r3.FremdEinbauten(1).Dp;
    expected[QStringLiteral("bsp3-a")] = r3.Flaeche;
    expected[QStringLiteral("bsp3-w")] = r3.Geschw;
    expected[QStringLiteral("bsp3-dh")] = r3.HydrDurchm;
    expected[QStringLiteral("bsp3-dprohr")] = r3.DpRohr;
    expected[QStringLiteral("bsp3-dpform")] = r3.DpFormstueck;
    expected[QStringLiteral("bsp3-dpges")] = r3.DpGesamt;

    // Rounding a derived dimension to tens.
    expected[QStringLiteral("bsp-rund125")] = FloatToStr(RoundToTens(125));
    expected[QStringLiteral("bsp-rund135")] = FloatToStr(RoundToTens(135));

    // The network.
    TSectionInputs totals;
    ShowTotals(projekt, totals);
    expected[QStringLiteral("bsp-vp")] = totals.VpLeitungGes;
    expected[QStringLiteral("bsp-dp")] = totals.DpLeitungGes;
    expected[QStringLiteral("bsp-eta")] = TWertDateiStand().ReadValue(QStringLiteral("Material"), QStringLiteral("EtaVentilator"));
    expected[QStringLiteral("bsp-p")] = totals.Wellenleistung;

    // Every number of the example is checked here, and none is missing.
    ExpectNumbers(numberTexts(readText(helpSource()), QStringLiteral("bsp")), expected);
}

// ---- rounding of sums and results ---------------------------------------------------------

// A section's results text as its field on the data tab shows it.
QString shownResult(const QString& recordText)
{
    TCurrencyEdit field;
    field.SetDisplayFormat(QStringLiteral(",0.00"));
    field.setText(recordText);
    return field.DisplayText();
}

TEST(HilfeDatei, SumsAndResultsAreRoundedAsTheHelpShows)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    const TWertDateiStand werte;
    QMap<QString, QString> expected;

    // Σζ·n and the further components' losses are rounded before the
    // formula takes them.
    {
        const QString zeta = QStringLiteral("0,333"), dp = QStringLiteral("2,004");
        const int nZeta = 2, nDp = 3;
        TProjekt projekt;
        TTeilstrecke& r = rundrohr160(projekt);
        r.Einbauten(3).Zeta = zeta;
        r.Einbauten(3).Anzahl = QString::number(nZeta);
        r.FremdEinbauten(1).Dp = dp;
        r.FremdEinbauten(1).Anzahl = QString::number(nDp);
        CalculateSection(projekt, 1, werte);
        const double zGenau = StrToFloat(zeta) * nZeta, fGenau = StrToFloat(dp) * nDp;
        expected[QStringLiteral("rund-zeta")] = zeta;
        expected[QStringLiteral("rund-zgenau")] = FloatToStr(zGenau);
        expected[QStringLiteral("rund-zsumme")] = r.ZetaSumme;
        expected[QStringLiteral("rund-dp")] = dp;
        expected[QStringLiteral("rund-fgenau")] = FloatToStr(fGenau);
        expected[QStringLiteral("rund-fremd")] = r.FremdSumme;
        EXPECT_NE(StrToFloat(r.ZetaSumme), zGenau);
        EXPECT_NE(StrToFloat(r.FremdSumme), fGenau);
        // The loss of the fittings is that of the rounded sums, not of the
        // exact ones.
        const double q = 0.6 * StrToFloat(r.Geschw) * StrToFloat(r.Geschw);
        EXPECT_EQ(r.DpFormstueck.str(), ResultText(StrToFloat(r.FremdSumme) + StrToFloat(r.ZetaSumme) * q));
        EXPECT_NE(r.DpFormstueck.str(), ResultText(fGenau + zGenau * q));
    }

    // Results keep 7 significant digits.
    const double digits[] = {375662.36, 1234567.89};
    for (int i = 0; i < 2; ++i) {
        const QString row = QStringLiteral("stellen%1").arg(i + 1);
        expected[row + QStringLiteral("-x")] = FormatFloat(QStringLiteral(",0.00"), digits[i]);
        expected[row + QStringLiteral("-shown")] = shownResult(ResultText(digits[i]));
    }
    EXPECT_TRUE(FitsResultText(9999999.49));
    EXPECT_FALSE(FitsResultText(9999999.5));
    EXPECT_FALSE(FitsResultText(9999999.99));
    expected[QStringLiteral("stellen-max")] = shownResult(ResultText(9999999.49));

    // The section's total is rounded from the unrounded parts: section 1 of
    // the worked example with another flow.
    {
        TProjekt projekt;
        TSectionInputs s1 = eingaben_test::roundPipe("510", "10", "160", "0");
        s1.CountOfSlot(3) = QStringLiteral("2");
        s1.CountOfSlot(88) = QStringLiteral("1");
        ASSERT_TRUE(eingaben_test::StoreRound(projekt, s1, werte));
        CalculateSection(projekt, 1, werte);
        const TTeilstrecke& r = projekt.Section(1);
        expected[QStringLiteral("abw-v")] = s1.VpVorgabe;
        expected[QStringLiteral("abw-dprohr")] = r.DpRohr;
        expected[QStringLiteral("abw-dpform")] = r.DpFormstueck;
        expected[QStringLiteral("abw-dpges")] = r.DpGesamt;
        const auto cents = [](const QString& t) { return qRound64(StrToFloat(t) * 100); };
        EXPECT_EQ(std::abs(cents(r.DpRohr) + cents(r.DpFormstueck) - cents(r.DpGesamt)), 1);
    }

    const QString html = readText(helpSource());
    QMultiMap<QString, QString> shown;
    for (const char* prefix : {"rund-", "stellen", "abw-"}) shown.unite(numberTexts(html, QLatin1String(prefix)));
    ExpectNumbers(shown, expected);
}

// λ of the Colebrook-White law for a round pipe of diameter d (m), wall
// roughness k (m) and velocity w (m/s), in air of 20 °C.
double colebrookWhite(double d, double k, double w)
{
    const double re = w * d / 15.1e-6;
    double lambda = 0.02;
    for (int i = 0; i < 50; ++i) {
        const double x = -2.0 * std::log10(k / (3.71 * d) + 2.51 / (re * std::sqrt(lambda)));
        lambda = 1.0 / (x * x);
    }
    return lambda;
}

TEST(HilfeDatei, TheFrictionLawDiffersFromColebrookWhiteAsTheHelpSays)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.installValueFile());
    const TWertDateiStand werte;
    // The delivered roughnesses, grouped as the help names them; round
    // pipes of 100 to 1000 mm at 2 to 10 m/s.
    const struct {
        const char* id;
        QStringList materials;
    } groups[] = {
        {"cw-blech", {QStringLiteral("EBlech")}},
        {"cw-faserzement", {QStringLiteral("EFaserzement")}},
        {"cw-holz", {QStringLiteral("EHolz")}},
        {"cw-rau", {QStringLiteral("EBeton"), QStringLiteral("EEGemauert"), QStringLiteral("EFlex")}},
    };
    const double diameters[] = {0.1, 0.125, 0.16, 0.2, 0.25, 0.315, 0.4, 0.5, 0.63, 0.8, 1.0};
    const auto percent = [](double x) {
        const long long p = std::llround(x);
        return (p < 0 ? QStringLiteral("−") : QStringLiteral("+")) + QString::number(std::llabs(p));
    };
    QMap<QString, QString> expected;
    for (const auto& g : groups) {
        double low = 1e9, high = -1e9;
        for (const QString& m : g.materials) {
            const double k = StrToFloat(werte.ReadValue(QStringLiteral("Material"), m));
            ASSERT_GT(k, 0) << m.toStdString();
            for (double d : diameters) {
                for (int w = 2; w <= 10; ++w) {
                    const double program = FrictionGradient(d, w, k) * d / (0.6 * w * w);
                    const double deviation = (program / colebrookWhite(d, k / 1000.0, w) - 1.0) * 100.0;
                    low = std::min(low, deviation);
                    high = std::max(high, deviation);
                }
            }
        }
        expected[QLatin1String(g.id)] = percent(low) + QStringLiteral(" bis ") + percent(high);
    }
    ExpectNumbers(numberTexts(readText(helpSource()), QStringLiteral("cw-")), expected);
}

// ---- the language example ---------------------------------------------------------------

// The example language file of the help, as a reader copies it.
QByteArray languageExample(const QString& html)
{
    static const QRegularExpression pre(QStringLiteral("<pre>(\\[TMainForm\\][^<]*)</pre>"));
    QString text = pre.match(html).captured(1);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.toUtf8();
}

TEST(HilfeDatei, EveryLineOfTheLanguageExampleChangesWhatTheWindowShows)
{
    const QByteArray example = languageExample(readText(helpSource()));
    ASSERT_FALSE(example.isEmpty());
    TempProgramFolder folder;
    folder.write(QStringLiteral("Beispiel.lng"), example);
    TUserDlg::ResetRunState();
    const auto start = [&folder](const char* sprache) {
        folder.write(QStringLiteral("SBWert.Dat"), QByteArray("[Userdaten]\r\nSprache=") + sprache + "\r\n");
        auto form = std::make_unique<TMainForm>();
        form->DruckkopfDlg = new TDruckkopfDlg(form.get());
        form->FormActivate();  // as every activation of the window does
        return form;
    };
    // What each key of the main window's section sets, as the window has it.
    const TLangIniFile file(folder.file(QStringLiteral("Beispiel.lng")));
    const QStringList keys = file.ReadSection(QStringLiteral("TMainForm"));
    ASSERT_GE(keys.size(), 3);
    const auto shown = [&keys](TMainForm* form) {
        QStringList values;
        for (const QString& path : keys) {
            DfmValue value;
            EXPECT_TRUE(GetPropertyPath(form, path, value)) << path.toStdString();
            values << WriteFormValue(value);
        }
        return values;
    };
    const QString germanYes = LoadResString(SMsgDlgYes);

    std::unique_ptr<TMainForm> form = start("");
    const QStringList german = shown(form.get());
    form.reset();
    form = start("Beispiel");
    EXPECT_EQ(form->TranslationManager->CurrentLang(), QStringLiteral("Beispiel"));
    EXPECT_TRUE(TTranslationCore::GetTranslationCore()->SkippedKeys().isEmpty());
    const QStringList translated = shown(form.get());
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_NE(translated.at(i).toStdString(), german.at(i).toStdString()) << keys.at(i).toStdString();
    EXPECT_NE(LoadResString(SMsgDlgYes), germanYes);

    form.reset();
    TTranslationCore::GetTranslationCore()->SetLangsDir(QString());
    TUserDlg::ResetRunState();
    EXPECT_EQ(LoadResString(SMsgDlgYes), germanYes);
}

// ---- F1 in the real windows ---------------------------------------------------------

// The main window on a program folder with the delivered value file and the
// help file as it ships; the help pages it opens are collected.
class HilfeF1 : public ::testing::Test {
protected:
    TempProgramFolder folder;
    std::unique_ptr<TMainForm> form;
    HelpOpener previousHelp;
    QList<QUrl> opened;
    QSet<QString> anchors;

    void SetUp() override
    {
        const QString html = readText(helpSource());
        ASSERT_FALSE(html.isEmpty());
        anchors = anchorsOf(html);
        folder.write(kHelpName, html.toUtf8());
        previousHelp = SetHelpOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        TUserDlg::ResetRunState();
        ASSERT_TRUE(folder.installValueFile(true));  // no tip when the window shows
        form = std::make_unique<TMainForm>();
        form->GrundlagenForm = new TGrundlagenForm(form.get());
        form->DruckkopfDlg = new TDruckkopfDlg(form.get());
        ASSERT_TRUE(ShowActive(form.get()));
        // A project, so that the tabs take input.
        answerer().expectInput(QStringLiteral("Anzahl der Teilstrecken"), QStringLiteral("2"));
        form->ProjektNewBtn->click();
        answerer().verifyDone();
        ASSERT_TRUE(form->AuslegungPageCtrl->isEnabled());
    }
    void TearDown() override
    {
        form.reset();
        answerer().verifyDone();
        TUserDlg::ResetRunState();
        SetHelpOpener(previousHelp);
    }

    // The topic opened by one help request: the help file beside the
    // program, at an anchor it has.  "<keine Hilfe>" when none was opened.
    std::string topic(const std::function<void()>& ask)
    {
        const qsizetype before = opened.size();
        ask();
        if (opened.size() != before + 1) return "<keine Hilfe>";
        const QUrl url = opened.last();
        EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(folder.file(kHelpName)).canonicalFilePath());
        EXPECT_TRUE(anchors.contains(url.fragment())) << "no anchor #" << url.fragment().toStdString();
        return url.fragment().toStdString();
    }
    // F1 on `w` as the user presses it.
    std::string f1(QWidget* w)
    {
        return topic([w] { QTest::keyClick(w, Qt::Key_F1); });
    }
    // F1 on the control `field` picks in the dialog of type Dlg that `open`
    // shows; the dialog is closed after it.
    template <class Dlg>
    std::string f1InDialog(const std::function<void()>& open, const std::function<QWidget*(Dlg*)>& field)
    {
        std::string seen;
        answerer().expectForm([&](QWidget* w) {
            auto* d = qobject_cast<Dlg*>(w);
            EXPECT_NE(d, nullptr);
            if (!d) return int(mrCancel);
            EXPECT_TRUE(ShowActive(d));
            seen = f1(field(d));
            d->close();
            return int(mrCancel);
        });
        open();
        answerer().verifyDone();
        return seen;
    }
};

TEST_F(HilfeF1, EveryNamedControlOfTheMainWindowOpensItsTopic)
{
    EXPECT_EQ(topic([this] { form->mHilfe->trigger(); }), "10");
    EXPECT_EQ(f1(form.get()), "260");
    EXPECT_EQ(f1(form->SpeedBar1), "260");
    EXPECT_EQ(f1(form->TSTreeView), "210");
    EXPECT_EQ(f1(form->AuslegungPageCtrl->tabBar()), "260");

    form->AuslegungPageCtrl->setCurrentWidget(form->DatenTab);
    EXPECT_EQ(f1(form->VpVorgabeEdit), "220");
    EXPECT_EQ(f1(form->KanalartCombo), "220");
    EXPECT_EQ(f1(form->DatenTab), "220");

    form->AuslegungPageCtrl->setCurrentWidget(form->ZubehoerTab);
    EXPECT_EQ(f1(form->EinbautenEditNr(1)), "230");
    EXPECT_EQ(f1(form->EinbautenEditNr(12)), "230");

    form->AuslegungPageCtrl->setCurrentWidget(form->FormstueckTab);
    EXPECT_EQ(f1(form->FormstueckPageCtrl->tabBar()), "240");
    EXPECT_EQ(f1(form->ZetaBogenGlattGrid), "240");
    form->FormstueckPageCtrl->setCurrentIndex(form->FormstueckPageCtrl->count() - 1);
    EXPECT_EQ(f1(form->FremdEinbGrid), "240");
    // Every help request went to the shipped file at an anchor it has.
    EXPECT_EQ(opened.size(), 13);
}

TEST_F(HilfeF1, TheFittingTablesAreNamedAsTheTabShowsThem)
{
    const QString help = plainHelpText();
    QStringList names;
    for (int i = 0; i < form->FormstueckPageCtrl->count(); ++i) {
        names << form->FormstueckPageCtrl->tabText(i);
        // The heading over each table; the sentence on the last page is none.
        for (QLabel* l : form->FormstueckPageCtrl->widget(i)->findChildren<QLabel*>())
            if (!l->text().endsWith(QLatin1Char('.'))) names << l->text();
    }
    EXPECT_GE(names.size(), 4 + 9);
    for (const QString& name : names) EXPECT_TRUE(help.contains(name)) << name.toStdString();
}

TEST_F(HilfeF1, EveryDialogOpensItsTopic)
{
    // Technical data, behind the access code the help gives.
    const QStringList codes = numberTexts(readText(helpSource()), QStringLiteral("zugangscode")).values();
    ASSERT_FALSE(codes.isEmpty());
    const QString helpCode = codes.first();
    answerer().expectForm([&helpCode](QWidget* w) {
        auto* p = qobject_cast<TPasswordForm*>(w);
        EXPECT_NE(p, nullptr);
        if (!p) return int(mrCancel);
        p->PasswordEdit->setText(helpCode);
        return int(mrOk);
    });
    EXPECT_EQ(f1InDialog<TGrundlagenForm>([this] { form->mTechnik->trigger(); },
                                          [](TGrundlagenForm* d) {
                                              d->VorgabenPageControl->setCurrentIndex(1);
                                              return d->ZetaBogenGlattGrid;
                                          }),
              "250");
    // The project header, the user settings and the program information.
    EXPECT_EQ(f1InDialog<TDruckkopfDlg>([this] { form->ExecuteDruckkopfDlg(); },
                                        [](TDruckkopfDlg* d) { return d->ProjektEdit; }),
              "280");
    EXPECT_EQ(f1InDialog<TUserDlg>([this] { form->Benutzereinstellungen1->trigger(); },
                                   [](TUserDlg* d) { return d->SpracheCB; }),
              "270");
    EXPECT_EQ(f1InDialog<TAboutBox>([this] { form->mAbout->trigger(); },
                                    [](TAboutBox* d) { return d->OKButton; }),
              "262");
}

TEST_F(HilfeF1, TheTipsAndTheInputBoxesOpenTheTopicsOfTheirCommands)
{
    // The tips at the start, asked for again.
    folder.setValue(QStringLiteral("Userdaten"), QStringLiteral("Tip"), QStringLiteral("1"));
    std::string atTip, atTipBox;
    answerer().expectForm([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("TipOfDayForm"));
        EXPECT_TRUE(ShowActive(w));
        atTip = f1(w->findChild<QWidget*>(QStringLiteral("NextBtn")));
        atTipBox = f1(w);
        return int(mrCancel);
    });
    EXPECT_TRUE(form->TipOfDayDlg->Execute(form.get()));
    answerer().verifyDone();
    EXPECT_EQ(atTip, "261");
    EXPECT_EQ(atTipBox, "261");

    // The input boxes of "Projekt neu" and "TS-Name ändern", both cancelled.
    const auto f1InBox = [this](const QString& prompt, const std::function<void()>& command) {
        std::string seen;
        answerer().expectInputBox(prompt, [&](QInputDialog& box) {
            EXPECT_TRUE(ShowActive(&box));
            seen = f1(box.findChild<QLineEdit*>());
            return false;
        });
        command();
        answerer().verifyDone();
        return seen;
    };
    form->Projekt.ProjektGespeichert = true;
    EXPECT_EQ(f1InBox(QStringLiteral("Anzahl der Teilstrecken"), [this] { form->ProjektNewBtn->click(); }), "200");
    form->TSTreeView->setCurrentItem(form->TSTreeView->topLevelItem(0));
    EXPECT_EQ(f1InBox(QStringLiteral("Teilstreckenbezeichnung"), [this] { form->mTSNameChange->trigger(); }), "211");
    // Outside those commands the main window answers for itself again.
    EXPECT_EQ(f1(form->TSTreeView), "210");
}

TEST_F(HilfeF1, AMessageBoxOpensTheTopicOfTheCommandOrWindowBehindIt)
{
    form->AuslegungPageCtrl->setCurrentWidget(form->DatenTab);
    const auto f1InMessage = [this](const std::function<void()>& show) {
        // Typing in the flow field when the box comes.
        EXPECT_TRUE(ShowActive(form.get()));
        form->VpVorgabeEdit->setFocus();
        EXPECT_TRUE(form->VpVorgabeEdit->hasFocus());
        const qsizetype before = opened.size();
        {
            RealMessageBoxes boxes;
            boxes.pressKeyInTheBox(Qt::Key_F1);
            boxes.pressKey(Qt::Key_Return);
            show();
        }
        if (opened.size() != before + 1) return std::string("<keine Hilfe>");
        return opened.last().fragment().toStdString();
    };
    // A command's box: the command's topic.
    EXPECT_EQ(f1InMessage([] {
                  const TCommandHelp help(TMainForm::ProjekteHilfeKontext);
                  MessageDlg(QStringLiteral("Fehler beim Laden!"), mtError, mbOK);
              }),
              "200");
    // Without a command: the topic of the field it opened over, or the
    // one the program names.
    EXPECT_EQ(f1InMessage([] { MessageDlg(QStringLiteral("Keine Zahl"), mtError, mbOK); }), "220");
    EXPECT_EQ(f1InMessage([] { MessageDlg(QStringLiteral("Über"), mtInformation, mbOK, 262); }), "262");
}

TEST_F(HilfeF1, TheAccessCodeBoxAndThePreviewOpenTheTopicsBehindThem)
{
    // The access code's box asks about the technical data; Cancel ends the
    // command.
    std::string atCode, atCodeBox;
    answerer().expectForm([&](QWidget* w) {
        auto* p = qobject_cast<TPasswordForm*>(w);
        EXPECT_NE(p, nullptr);
        if (!p) return int(mrCancel);
        EXPECT_TRUE(ShowActive(p));
        atCode = f1(p->PasswordEdit);
        atCodeBox = f1(p);
        return int(mrCancel);
    });
    form->mTechnik->trigger();
    answerer().verifyDone();
    EXPECT_EQ(atCode, "250");
    EXPECT_EQ(atCodeBox, "250");

    // The preview window, with its controls, asks about the report.
    const TPreviewFactory before = PreviewFactory();
    RegisterPreviewForm();
    answerer().expectForm([](QWidget* w) {
        EXPECT_NE(qobject_cast<TDruckkopfDlg*>(w), nullptr);
        return int(mrOk);
    });
    std::string inPreview, atZoom, atPageNumber;
    answerer().expectForm([&](QWidget* w) {
        auto* f = qobject_cast<TPreviewForm*>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_TRUE(ShowActive(f));
        inPreview = f1(f);
        atZoom = f1(f->ZoomFactor);
        atPageNumber = f1(f->PgNumb);
        f->close();
        return int(mrCancel);
    });
    form->mPreview->trigger();
    answerer().verifyDone();
    SetPreviewFactory(before);
    EXPECT_EQ(inPreview, std::to_string(TMainForm::BerichtHilfeKontext));
    EXPECT_EQ(atZoom, inPreview);
    EXPECT_EQ(atPageNumber, inPreview);

    // Outside those commands the main window answers for itself again.
    EXPECT_EQ(f1(form->TSTreeView), "210");
}

TEST_F(HilfeF1, TheZoomEntriesShowThePageAtTheWidthsTheHelpGives)
{
    // The width of the page picture for each zoom entry of the preview, as
    // a share of the entry "100 %".
    const TPreviewFactory before = PreviewFactory();
    RegisterPreviewForm();
    answerer().expectForm([](QWidget* w) {
        EXPECT_NE(qobject_cast<TDruckkopfDlg*>(w), nullptr);
        return int(mrOk);
    });
    QMap<QString, int> widths;
    answerer().expectForm([&](QWidget* w) {
        auto* f = qobject_cast<TPreviewForm*>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return int(mrCancel);
        EXPECT_TRUE(ShowActive(f));
        for (int i = 0; i < f->ZoomFactor->count(); ++i) {
            f->ZoomFactor->setCurrentIndex(i);
            f->ZoomFactorChange();
            widths[f->ZoomFactor->itemText(i)] = f->PictureWidth();
        }
        f->close();
        return int(mrCancel);
    });
    form->mPreview->trigger();
    answerer().verifyDone();
    SetPreviewFactory(before);

    const int full = widths.take(QStringLiteral("100 %"));
    ASSERT_GT(full, 0);
    ASSERT_EQ(widths.size(), 4);
    QMap<QString, QString> expected;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        QString entry = it.key();
        entry.remove(QStringLiteral(" %"));
        expected[QStringLiteral("zoom-") + entry] = QString::number(qRound(100.0 * it.value() / full));
    }
    ExpectNumbers(numberTexts(readText(helpSource()), QStringLiteral("zoom-")), expected);
}

TEST_F(HilfeF1, APasteThatIsNoNumberIsRefusedWithAMessageTheHelpExplains)
{
    const QString help = plainHelpText();
    form->AuslegungPageCtrl->setCurrentWidget(form->DatenTab);
    // A field for whole numbers and one with decimals.
    for (TCurrencyEdit* field : {form->VpVorgabeEdit, form->TSLaengeEdit}) {
        const QString before = field->text();
        answerer().expectMessage(QStringLiteral("ist kein gültiger"));
        field->PasteText(QStringLiteral("500 m³/h"));
        answerer().verifyDone();
        EXPECT_EQ(field->text(), before);
        ASSERT_FALSE(answerer().asked().empty());
        const QString quoted = asQuoted(answerer().asked().back().text);
        EXPECT_TRUE(help.contains(quoted)) << quoted.toStdString();
    }
}

}  // namespace
