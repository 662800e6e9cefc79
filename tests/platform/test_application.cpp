/*
 * Tests the application's platform layer: exceptions caught where an event, slot, filter or timer
 * is delivered, the German parts of the message dialog, opening help through a replaceable opener,
 * finding a browser from fake programs on PATH, forwarding pages in the user's temporary folder,
 * and Qt's own translations. Messages are not shown on screen but checked against the shared
 * scripted answerer. Each message must be queued with expectMessage before the code that shows it,
 * and verifyDone then checks that it was shown. Tests that change PATH, BROWSER, TMPDIR or the
 * help opener restore them, so the tests after them see the process as it was.
 */
#include "PrintQString.h"
#include "common/TestSupport.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/ResourceStrings.h"
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimerEvent>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstdio>
#include <stdexcept>

namespace {

// Every test goes through this one shared answerer, so expectations left unmet by one test would
// carry over into the next; that is why the tests call verifyDone before they end.
ScriptedAnswerer& answers() { return ScriptedAnswerer::instance(); }

// The handled count goes up before the throw, so a test can tell that the handler ran even when it
// ended in an exception. Key presses throw the program's own conversion error, while mouse presses
// throw a plain std::runtime_error, so both kinds reach the guard.
class ThrowingWidget : public QWidget {
public:
    int handled = 0;
    // Tests clear this flag to show that an event after a failed one is handled normally.
    bool fail = true;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        ++handled;
        // The text has no final period; the expected message has one, which shows that
        // ExceptionMessage's punctuation rule reaches the dialog.
        if (fail) throw EConvertError("'abc' ist kein gültiger Gleitkommawert");
    }
    void mousePressEvent(QMouseEvent*) override
    {
        ++handled;
        throw std::runtime_error("Speicher voll");
    }
};

TEST(DefaultExceptionHandlerTest, AnExceptionLeavingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ThrowingWidget w;
    answers().expectMessage("'abc' ist kein gültiger Gleitkommawert.");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // NotifyGuarded swallows the exception and returns false, so the test goes on; the message is
    // shown as an error with only an OK button.
    EXPECT_FALSE(NotifyGuarded(qApp, &w, &key));
    answers().verifyDone();
    ASSERT_EQ(answers().asked().size(), 1u);
    EXPECT_EQ(answers().asked()[0].type, mtError);
    EXPECT_EQ(answers().asked()[0].buttons, TMsgDlgButtons(mbOK));

    // The next event is handled normally.
    w.fail = false;
    QKeyEvent key2(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    // One press that threw and one that did not make handled 2: the widget keeps receiving events
    // after the failure.
    NotifyGuarded(qApp, &w, &key2);
    EXPECT_EQ(w.handled, 2);
    answers().verifyDone();

    // An exception that is not one of the program's own still shows its text, with a period added.
    answers().expectMessage("Speicher voll.");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    NotifyGuarded(qApp, &w, &press);
    answers().verifyDone();
}

TEST(DefaultExceptionHandlerTest, ASlotThatThrowsIsCaughtAtTheEventBoundary)
{
    QPushButton button;
    // The slot runs synchronously inside click(), so its exception comes out of the callable that
    // DeliverGuarded wraps.
    QObject::connect(&button, &QPushButton::clicked, [] { throw EIniFileException("In x.STB kann nicht geschrieben werden"); });
    answers().expectMessage("In x.STB kann nicht geschrieben werden.");
    // DeliverGuarded returns false when the callable throws; when the callable returns true
    // without throwing, it returns true as well.
    EXPECT_FALSE(DeliverGuarded([&] {
        button.click();
        return true;
    }));
    answers().verifyDone();
    EXPECT_TRUE(DeliverGuarded([] { return true; }));

    answers().expectMessage("Unbekannter Fehler.");
    // A thrown value that is no exception at all, here an int, still ends in a message: the
    // generic unknown-error text.
    DeliverGuarded([]() -> bool { throw 42; });
    answers().verifyDone();
}

TEST(DefaultExceptionHandlerTest, EventFiltersAndTimersAreGuardedToo)
{
    struct ThrowingFilter : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The filter throws only on key presses, so that other events sent to the widget are
            // not affected.
            if (e->type() == QEvent::KeyPress) throw EConvertError("'x' ist kein gültiger Integerwert");
            return false;
        }
    } filter;
    struct ThrowingTimer : QObject {
        void timerEvent(QTimerEvent*) override { throw EZeroDivide("Gleitkommadivision durch Null"); }
    } timer;

    ThrowingWidget w;
    w.fail = false;
    w.installEventFilter(&filter);
    answers().expectMessage("'x' ist kein gültiger Integerwert.");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_FALSE(NotifyGuarded(qApp, &w, &key));
    EXPECT_EQ(w.handled, 0);  // the filter threw before the widget saw the key

    answers().expectMessage("Gleitkommadivision durch Null.");
    // The timer event is built by hand and sent through NotifyGuarded; no real timer is started,
    // and its id does not matter.
    QTimerEvent tick(1);
    EXPECT_FALSE(NotifyGuarded(qApp, &timer, &tick));
    answers().verifyDone();
}

TEST(DefaultExceptionHandlerTest, MessageKeepsFinalPunctuation)
{
    // The rule checked here: a period is added unless the text already ends in "!" or ".", and an
    // empty text stays empty.
    EXPECT_EQ(ExceptionMessage(Exception("Fehler beim Speichern!")), "Fehler beim Speichern!");
    EXPECT_EQ(ExceptionMessage(Exception("Schon mit Punkt.")), "Schon mit Punkt.");
    EXPECT_EQ(ExceptionMessage(Exception("Wert 5")), "Wert 5.");
    EXPECT_EQ(ExceptionMessage(Exception("")), "");
    // The what() text of a standard exception comes back with its umlaut intact, so it is decoded
    // as UTF-8.
    EXPECT_EQ(ExceptionMessage(std::runtime_error("Größe")), QStringLiteral("Größe."));
}

TEST(MessageDlgPartsTest, GermanCaptionsButtonsAndLineBreaks)
{
    EXPECT_EQ(MessageDlgCaption(mtWarning), "Warnung");
    EXPECT_EQ(MessageDlgCaption(mtError), "Fehler");
    EXPECT_EQ(MessageDlgCaption(mtInformation), "Information");
    EXPECT_EQ(MessageDlgCaption(mtConfirmation), QStringLiteral("Bestätigung"));

    const auto yesNo = MessageDlgButtons(mbYesNo);
    ASSERT_EQ(yesNo.size(), 2);
    EXPECT_EQ(yesNo[0].text, "&Ja");
    EXPECT_EQ(yesNo[0].result, mrYes);
    EXPECT_EQ(yesNo[1].text, "&Nein");
    EXPECT_EQ(yesNo[1].result, mrNo);
    const auto okCancel = MessageDlgButtons(mbOKCancel);
    ASSERT_EQ(okCancel.size(), 2);
    EXPECT_EQ(okCancel[0].text, "OK");
    EXPECT_EQ(okCancel[1].text, "Abbrechen");
    EXPECT_EQ(MessageDlgButtons(0).size(), 1);  // never a box without a button

    // With the mbEscapeCancels flag, Escape answers Cancel when there is a Cancel button,
    // otherwise No, otherwise OK.
    EXPECT_EQ(MessageDlgEscapeResult(mbYesNoCancel), mrCancel);
    EXPECT_EQ(MessageDlgEscapeResult(mbYesNo), mrNo);
    EXPECT_EQ(MessageDlgEscapeResult(mbOK), mrOk);
    // A question that Escape leaves unanswered: still only Yes and No.
    EXPECT_EQ(MessageDlgEscapeResult(mbYesNo | mbEscapeCancels), mrCancel);
    // The flag changes only the answer Escape gives; the box still shows just Yes and No.
    const auto question = MessageDlgButtons(mbYesNo | mbEscapeCancels);
    ASSERT_EQ(question.size(), 2);
    EXPECT_EQ(question[0].result, mrYes);
    EXPECT_EQ(question[1].result, mrNo);

    EXPECT_EQ(MessageDlgText("Die Änderungen wurden noch nicht gespeichert!!\rWollen Sie die Änderungen jetzt speichern?"),
              QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!\nWollen Sie die Änderungen jetzt speichern?"));
    // A CR LF pair becomes a single line break, not two.
    EXPECT_EQ(MessageDlgText("a\r\nb"), "a\nb");

    // The hook replaces the text of a single resource id and returns false for all the others, so
    // they keep their German text; the previous hook is put back so that later tests are not
    // affected.
    ResStringHook old = SetResStringHook([](int id, QString& t) {
        if (id != SMsgDlgNo) return false;
        t = "&No";
        return true;
    });
    EXPECT_EQ(MessageDlgButtons(mbNo)[0].text, "&No");
    SetResStringHook(old);
}

// The fixture records every URL that help tries to open, instead of starting a browser. TearDown
// restores the previous opener and checks that every expected message was shown.
class HelpTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QList<QUrl> opened;
    // This is what the fake opener reports back; a test sets it to false to act like a browser
    // that would not open.
    bool openResult = true;
    HelpOpener previous;
    void SetUp() override
    {
        previous = SetHelpOpener([this](const QUrl& url) {
            opened << url;
            return openResult;
        });
    }
    void TearDown() override
    {
        SetHelpOpener(previous);
        answers().verifyDone();
    }
};

TEST_F(HelpTest, OpensTheHtmlHelpAtTheContextAnchor)
{
    // The file on disk differs in case from the requested name and has a capitalised extension.
    // The request names a .hlp file and uses a backslash, and still opens this file, so the name
    // is matched regardless of case, the extension is swapped, and the backslash counts as a
    // folder separator.
    QFile f(dir.filePath("strombaurechner.HTML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ShowHelpContext(dir.path() + "\\Strombaurechner.hlp", 10);  // path written with a backslash
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), dir.filePath("strombaurechner.HTML"));
    // The context number becomes the URL fragment, which is the anchor the page jumps to.
    EXPECT_EQ(opened[0].fragment(), "10");
}

TEST_F(HelpTest, MissingHelpFileIsReportedAndNothingOpens)
{
    // The message names the .html file that was looked for, in native separators, and not the .hlp
    // name that was asked for.
    answers().expectMessage(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.")
                                .arg(QDir::toNativeSeparators(dir.filePath("Strombaurechner.html"))));
    ShowHelpContext(dir.filePath("Strombaurechner.hlp"), 220);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(answers().asked().back().type, mtError);
}

TEST_F(HelpTest, ABrowserThatDoesNotOpenIsReported)
{
    QFile f(dir.filePath("Strombaurechner.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The opener is still called once; its false result is what brings up the report.
    openResult = false;
    answers().expectMessage("konnte nicht geöffnet werden");
    ShowHelpContext(dir.filePath("Strombaurechner.hlp"), 250);
    EXPECT_EQ(opened.size(), 1);
}

// What the desktop's launcher would find to show a page with: without a
// browser it would start and fail unseen.
TEST(HelpDesktop, FindsABrowserWhereTheLauncherWould)
{
    // Each case builds a PATH holding nothing but the launcher and the case's fake programs, so no
    // browser installed on the machine can change the outcome.
    const struct {
        const char* what;
        const char* browserVariable;  // nullptr: not set
        QStringList programs;         // on the search path, besides the launcher
        const char* htmlDefault;      // what xdg-mime answers, with "xdg-mime" among the programs
        bool found;
    } cases[] = {
        {"the launcher alone", nullptr, {}, "", false},
        // Debian's dispatcher is always there and fails without a browser.
        {"the dispatcher alone", nullptr, {"sensible-browser"}, "", false},
        {"BROWSER set", "lynx", {}, "", true},
        {"an application for HTML", nullptr, {"xdg-mime"}, "firefox-esr.desktop", true},
        {"none for HTML", nullptr, {"xdg-mime"}, "", false},
        {"the system's browser", nullptr, {"x-www-browser"}, "", true},
        {"a browser by name", nullptr, {"chromium"}, "", true},
    };
    // The desktop's application for mail addresses opens them without a browser.
    {
        QTemporaryDir bin;
        QFile f(bin.filePath("xdg-mime"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This fake answers with a mail handler only when its third argument is the mailto scheme;
        // for text/html it prints nothing and succeeds.
        f.write("#!/bin/sh\n[ \"$3\" = x-scheme-handler/mailto ] && echo thunderbird.desktop\nexit 0\n");
        f.close();
        // Without the owner's execute bit the script would not be found as a program on PATH.
        QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray before = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        const bool hadBrowserVariable = qEnvironmentVariableIsSet("BROWSER");
        const QByteArray browserVariable = qgetenv("BROWSER");
        // BROWSER is unset for this block, so the answer for the web address rests on the fake
        // xdg-mime alone.
        qunsetenv("BROWSER");
        EXPECT_TRUE(DesktopCanOpen(QUrl("mailto:a@example.org")));
        EXPECT_FALSE(DesktopCanOpen(QUrl("https://example.org/")));
        qputenv("PATH", before);
        if (hadBrowserVariable) qputenv("BROWSER", browserVariable);
    }
    // PATH and BROWSER are saved here, because every case overwrites them; they are put back after
    // the loop.
    const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER");
    const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so programs written for one case cannot be found in the
        // next.
        QTemporaryDir bin;
        auto program = [&](const QString& name, const QByteArray& body) {
            QFile f(bin.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body);
            f.close();
            QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        // The launcher fails with exit code 3 in every case, so its presence alone must not count
        // as a browser, as the first case expects.
        program("xdg-open", "exit 3\n");
        for (const QString& p : c.programs)
            program(p, p == "xdg-mime" ? "echo '" + QByteArray(c.htmlDefault) + "'\n" : QByteArray("exit 0\n"));
        qputenv("PATH", QFile::encodeName(bin.path()));
        if (c.browserVariable)
            qputenv("BROWSER", c.browserVariable);
        else
            qunsetenv("BROWSER");
        EXPECT_EQ(DesktopHasBrowser(), c.found);
        // A web address or a page needs the browser; a mail address opens
        // in a browser too when the desktop names nothing for it.
        EXPECT_EQ(DesktopCanOpen(QUrl("https://example.org/")), c.found);
        EXPECT_EQ(DesktopCanOpen(QUrl::fromLocalFile("/tmp/a.html")), c.found);
        EXPECT_EQ(DesktopCanOpen(QUrl("mailto:a@example.org")), c.found);
    }
    qputenv("PATH", path);
    if (hadBrowser)
        qputenv("BROWSER", browser);
    else
        qunsetenv("BROWSER");
}

// Every F1 asks whether the desktop has a browser; the desktop's slow
// query runs at the first request only.
TEST(HelpDesktop, AsksTheDesktopOncePerRun)
{
    QTemporaryDir bin;
    const QString log = bin.filePath("queries.log");
    QFile f(bin.filePath("xdg-mime"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each query appends its MIME type (the third argument) to the log; only text/html is given an
    // application.
    f.write("#!/bin/sh\necho \"$3\" >> '" + QFile::encodeName(log) +
            "'\n[ \"$3\" = text/html ] && echo firefox-esr.desktop\nexit 0\n");
    f.close();
    QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER");
    const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
    qputenv("PATH", QFile::encodeName(bin.path()));
    qunsetenv("BROWSER");
    // Three rounds of the same questions: the log checked at the end must hold each type just
    // once, so the later rounds are answered without running xdg-mime again.
    for (int request = 1; request <= 3; ++request) {
        SCOPED_TRACE(request);
        EXPECT_TRUE(DesktopHasBrowser());
        EXPECT_TRUE(DesktopCanOpen(QUrl::fromLocalFile("/tmp/a.html")));
        // Nothing for mail addresses: the browser opens them.
        EXPECT_TRUE(DesktopCanOpen(QUrl("mailto:a@example.org")));
    }
    qputenv("PATH", path);
    if (hadBrowser)
        qputenv("BROWSER", browser);
    else
        qunsetenv("BROWSER");
    QFile queries(log);
    ASSERT_TRUE(queries.open(QIODevice::ReadOnly));
    // Both the HTML query and the mail query ran exactly once, in the order in which the first
    // round asked them.
    EXPECT_EQ(queries.readAll(), QByteArray("text/html\nx-scheme-handler/mailto\n"));
}

// The temporary folder of the user, for as long as the object lives.
class TempFolderOfUser {
public:
    // The constructor body reads m_dir's path, which works because m_dir is declared first and so
    // is constructed before it.
    TempFolderOfUser() : m_previous(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
    // TMPDIR is restored, or unset if it was unset before, while m_dir still exists; the folder
    // itself is removed afterwards, when the member is destroyed.
    ~TempFolderOfUser()
    {
        if (m_had)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_had;
};

QString readPage(const QString& path)
{
    QFile f(path);
    // A page that cannot be read gives an empty string, so the contains checks fail instead of the
    // test stopping.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The refresh of a forwarding page to `topic`.
QString refreshTo(const QUrl& topic)
{
    // The topic is percent-encoded and then HTML-escaped, exactly as the page must write it, so
    // the tests can look for this line as a substring.
    return "<meta http-equiv=\"refresh\" content=\"0; url=" + topic.toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">";
}

TEST(HelpBrowserPage, ATopicReachesTheBrowserThroughAPageWithoutAnchor)
{
    // This is set up first, so the page is written into the test's own folder rather than the real
    // temporary folder.
    TempFolderOfUser temp;
    // A help file in a folder whose name needs escaping.
    QTemporaryDir dir;
    // The folder name has a space and an ampersand, so the target needs both percent-encoding in
    // the URL and escaping in HTML.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Programme & Daten"));
    const QString help = dir.filePath("Programme & Daten/Strombaurechner.html");
    QUrl topic = QUrl::fromLocalFile(help);

    // Without an anchor the file itself is opened.
    EXPECT_EQ(BrowserUrlForTopic(topic), topic);

    topic.setFragment("220");
    // With a fragment the browser gets a local page with no anchor instead; the anchor travels
    // inside that page.
    const QUrl page = BrowserUrlForTopic(topic);
    ASSERT_TRUE(page.isLocalFile());
    EXPECT_FALSE(page.hasFragment());
    const QFileInfo info(page.toLocalFile());
    ASSERT_TRUE(info.isFile());
    // The page lies in the user's temporary folder; nothing is added beside
    // the help file.
    EXPECT_EQ(info.absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_EQ(QDir(QFileInfo(help).absolutePath()).entryList(QDir::Files).size(), 0);

    const QString text = readPage(info.filePath());
    // The refresh leads to the help file at the anchor; "&" is escaped in
    // the attribute, and no script runs.
    const QString target = topic.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(target.endsWith("Strombaurechner.html#220")) << target.toStdString();
    EXPECT_TRUE(text.contains(refreshTo(topic))) << text.toStdString();
    EXPECT_TRUE(text.contains("<a href=\"" + target.toHtmlEscaped() + "\">"));
    EXPECT_FALSE(text.contains("<script"));
    // Every ampersand in the page is part of an escaped entity, so none from the folder name is
    // left raw.
    EXPECT_EQ(text.count("&"), text.count("&amp;"));

    // The next request replaces the page: the user has one, whatever topic.
    QUrl other = topic;
    other.setFragment("280");
    const QUrl second = BrowserUrlForTopic(other);
    // A second topic gives the same path, so the page is overwritten instead of a new file being
    // added.
    EXPECT_EQ(second, page);
    const QString replaced = readPage(second.toLocalFile());
    EXPECT_TRUE(replaced.contains(refreshTo(other))) << replaced.toStdString();
    EXPECT_FALSE(replaced.contains(refreshTo(topic)));
    // Hidden files are counted too, so a temporary file left behind by a write-and-rename would
    // show up.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a half-written page was left";
}

TEST(HelpBrowserPage, ALinkInThePagesPlaceIsReplacedNotFollowed)
{
    TempFolderOfUser temp;
    QTemporaryDir dir;
    QUrl topic = QUrl::fromLocalFile(dir.filePath("Strombaurechner.html"));
    topic.setFragment("250");
    // This gives the path the page will have; it does not write the page, since the link created
    // at that path below succeeds.
    const QString page = HelpForwardingPage(topic.toLocalFile());
    const QString victim = dir.filePath("Eigene Datei.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bleibt");
    }
    // A symbolic link to the user's own file is placed where the page will go.
    ASSERT_TRUE(QFile::link(victim, page));
    EXPECT_EQ(BrowserUrlForTopic(topic), QUrl::fromLocalFile(page));
    // Writing the page replaces the link with a regular file, and the file the link pointed to
    // keeps its content.
    EXPECT_FALSE(QFileInfo(page).isSymLink());
    EXPECT_TRUE(readPage(page).contains(refreshTo(topic)));
    EXPECT_EQ(readPage(victim), "bleibt");
}

// Run as a program of its own by the test below: writes the page for the
// topic it is handed, names it and ends.
TEST(HelpBrowserPage, WritesThePageAndEnds)
{
    const QString topic = qEnvironmentVariable("SB_HELP_TOPIC");
    // In a normal run no topic is set and this test skips; only the child process started by the
    // next test runs it.
    if (topic.isEmpty()) GTEST_SKIP() << "runs as a program of its own";
    const QUrl page = BrowserUrlForTopic(QUrl(topic));
    ASSERT_FALSE(page.isEmpty());
    // The path is printed after a "page=" prefix for the parent to find; the flush makes sure it
    // reaches the pipe before the process ends.
    std::printf("page=%s\n", QFile::encodeName(page.toLocalFile()).constData());
    std::fflush(stdout);
}

TEST(HelpBrowserPage, ThePageOutlivesTheProgramThatWroteIt)
{
    TempFolderOfUser temp;
    QTemporaryDir dir;
    QUrl topic = QUrl::fromLocalFile(dir.filePath("Strombaurechner.html"));
    topic.setFragment("230");

    QProcess run;
    // The environment is taken at this point, so the child inherits the TMPDIR that temp has set
    // and writes its page into the same folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SB_HELP_TOPIC", topic.toString(QUrl::FullyEncoded));
    run.setProcessEnvironment(env);
    // The same test program is run again, filtered down to the writer test above.
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HelpBrowserPage.WritesThePageAndEnds"});
    ASSERT_TRUE(run.waitForFinished(60000));
    // If the exit code is not 0, the child's output is printed to explain why.
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    // In multiline mode the anchors match any line, so the page line is found among gtest's own
    // output.
    static const QRegularExpression named("^page=(.*)$", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = named.match(QString::fromLocal8Bit(run.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    const QString page = m.captured(1);

    // The program has ended; the browser still finds the page and is sent on.
    EXPECT_EQ(QFileInfo(page).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_TRUE(readPage(page).contains(refreshTo(topic))) << page.toStdString();
    // The next help request, here in another run, replaces that page.
    QUrl next = topic;
    next.setFragment("270");
    // A request in this process gets the page path that the child wrote, and overwrites that page.
    EXPECT_EQ(BrowserUrlForTopic(next).toLocalFile(), page);
    EXPECT_TRUE(readPage(page).contains(refreshTo(next)));
}

}  // namespace

// ---- Qt's own texts --------------------------------------------------------------

TEST(QtTranslationsTest, QtsOwnDialogsAndButtonsSpeakGerman)
{
    // The file dialog is made non-native so that its labels exist as widgets; a label that is not
    // found reads as an empty string, not as a crash.
    auto texts = [] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        return QStringList{lookIn ? lookIn->text() : QString(), fileName ? fileName->text() : QString(),
                           buttons.button(QDialogButtonBox::Cancel)->text()};
    };
    const QStringList english = texts();
    // The English text comes first, to show that no translation is active before the install.
    ASSERT_EQ(english.at(2), QStringLiteral("Cancel"));

    QTranslator* translator = InstallQtTranslations(qApp);
    // A null result means the translations could not be loaded, and the test stops there.
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    const QStringList german = texts();
    // The translator belongs to the test: it is removed from the application before it is deleted.
    QCoreApplication::removeTranslator(translator);
    delete translator;

    EXPECT_EQ(german.at(0), QStringLiteral("Suchen in:"));
    EXPECT_EQ(german.at(1), QStringLiteral("Datei&name:"));
    EXPECT_EQ(german.at(2), QStringLiteral("Abbrechen"));
    EXPECT_EQ(texts(), english);  // removed again, the rest of the tests see Qt's own texts

    // A language without translations leaves Qt's texts alone.
    EXPECT_EQ(InstallQtTranslations(qApp, QStringLiteral("xx")), nullptr);
}
