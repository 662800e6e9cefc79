/*
 * Finds the HTML file that belongs to a help file name and opens it at an anchor, either through a
 * replaceable opener or, by default, through the desktop's browser once one is known to exist;
 * failures are reported in message boxes. Topic numbers come from "HelpContext" widget properties,
 * from a scoped command topic that TCommandHelp saves and restores, and from an F1 event filter
 * installed on a window. All shared state (the opener, the application help file, the command
 * topic and the cached xdg-mime answers) lives in function-local statics.
 */
#include "platform/Help.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ResourceStrings.h"
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>
#include <utility>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
HelpOpener& opener()
{
    // Starts empty, and an empty opener makes ShowHelpContext take the default browser path.
    static HelpOpener o;
    return o;
}

// Paths written for the original platform use backslashes.
QString localPath(const QString& file)
{
    QString p = file;
    // For example "Hilfe\\Prog.hlp" becomes "Hilfe/Prog.hlp"; cleanPath also folds "." segments
    // and doubled slashes.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(p);
}
}  // namespace

namespace {
// Whether the desktop names an application for `mimeType` (xdg-mime).  The
// query may take seconds and blocks the window, so each xdg-mime is asked
// once per type and run; its answer is kept.
bool desktopHasHandler(const QString& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    static QHash<QString, bool> answers;
    // The key includes the executable's path, so an xdg-mime found at another place is asked anew
    // rather than answered from the cache.
    const QString key = xdgMime + QLatin1Char('\n') + mimeType;
    if (const auto known = answers.constFind(key); known != answers.constEnd()) return *known;
    bool found = false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A handler counts only after a normal exit with code 0 and some non-blank output; a timeout
    // kills the query, and false is cached like any other answer.
    if (query.waitForFinished(5000)) {
        found = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
                !query.readAllStandardOutput().trimmed().isEmpty();
    } else {
        query.kill();
        query.waitForFinished(1000);
    }
    answers.insert(key, found);
    return found;
}
}  // namespace

bool DesktopHasBrowser()
{
    // Any non-blank BROWSER value counts, without checking that it names a program.
    if (!qEnvironmentVariable("BROWSER").trimmed().isEmpty()) return true;
    if (desktopHasHandler(QStringLiteral("text/html"))) return true;
    for (const char* name : {"x-www-browser", "gnome-www-browser", "firefox", "firefox-esr", "chromium",
                             "chromium-browser", "google-chrome", "epiphany", "konqueror", "falkon"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) return true;
    return false;
}

bool DesktopCanOpen(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A URL without a scheme, such as a relative path, is treated like a file.
    if (scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("https"))
        return DesktopHasBrowser();
    // Any other address (mailto:) goes to the desktop's application for
    // its scheme, or else to the browser.
    return desktopHasHandler(QStringLiteral("x-scheme-handler/") + scheme) || DesktopHasBrowser();
}

QString HtmlHelpFile(const QString& helpFile)
{
    if (helpFile.trimmed().isEmpty()) return QString();
    const QFileInfo fi(localPath(helpFile));
    // completeBaseName drops only the last suffix, so "Prog.v2.hlp" is looked for as
    // "Prog.v2.html".
    const QString found = FindFileNoCase(fi.path(), fi.completeBaseName() + QStringLiteral(".html"));
    return QFileInfo(found).isFile() ? QFileInfo(found).absoluteFilePath() : QString();
}

void ShowHelpContext(const QString& helpFile, int context)
{
    const QString html = HtmlHelpFile(helpFile);
    if (html.isEmpty()) {
        const QFileInfo fi(localPath(helpFile));
        // The message names the expected spelling, although the lookup ignored case.
        const QString expected = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".html");
        MessageDlg(FmtLoadResString(SHelpNotFound, {QDir::toNativeSeparators(expected)}), mtError, mbOK);
        return;
    }
    QUrl url = QUrl::fromLocalFile(html);
    // A context of 0 or below opens the page at its top; 10 adds "#10".
    if (context > 0) url.setFragment(QString::number(context));
    bool opened = false;
    if (opener()) {
        opened = opener()(url);
    } else {
        // Without a browser the page stays empty, so opened remains false and the error box names
        // the HTML file.
        const QUrl page = DesktopHasBrowser() ? BrowserUrlForTopic(url) : QUrl();
        opened = !page.isEmpty() && QDesktopServices::openUrl(page);
    }
    if (!opened) MessageDlg(FmtLoadResString(SHelpOpenFailed, {QDir::toNativeSeparators(html)}), mtError, mbOK);
}

int HelpContextOf(const QWidget* control)
{
    // The window's own property is read before the loop stops at it, so a dialog never takes the
    // context of the window behind it.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const int context = w->property("HelpContext").toInt();
        if (context != 0) return context;
        if (w->isWindow()) break;
    }
    return 0;
}

namespace {
int& commandHelpContext()
{
    static int context = 0;
    return context;
}

// F1 on a box's window or on a control of it that leaves the key unused.
class THelpKey : public QObject {
public:
    THelpKey(QWidget* window, int context) : QObject(window), m_context(context) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Only a bare F1 is taken; Shift+F1 and other combinations pass on unhandled.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        ShowHelpContext(ApplicationHelpFile(), m_context);
        return true;
    }

private:
    int m_context;
};
}  // namespace

int CommandHelpContext() { return commandHelpContext(); }

// The outer topic is saved so that nested scopes restore in reverse order; copying is deleted so a
// single restore happens per scope.
TCommandHelp::TCommandHelp(int context) : m_outer(commandHelpContext()) { commandHelpContext() = context; }
TCommandHelp::~TCommandHelp() { commandHelpContext() = m_outer; }

int BoxHelpContext()
{
    if (const int command = CommandHelpContext(); command != 0) return command;
    if (const int focus = HelpContextOf(QApplication::focusWidget()); focus != 0) return focus;
    return HelpContextOf(QApplication::activeWindow());
}

void AnswerHelpKey(QWidget* window, int context)
{
    // The property is set as well, so HelpContextOf finds the context from any control in the
    // window; the filter is owned by the window and dies with it.
    if (!window || context == 0) return;
    window->setProperty("HelpContext", context);
    window->installEventFilter(new THelpKey(window, context));
}

namespace {
QString& applicationHelpFile()
{
    static QString file;
    return file;
}
}  // namespace

void SetApplicationHelpFile(const QString& helpFile) { applicationHelpFile() = helpFile; }
QString ApplicationHelpFile() { return applicationHelpFile(); }

QUrl BrowserUrlForTopic(const QUrl& topic)
{
    if (!topic.hasFragment() || !topic.isLocalFile()) return topic;
    // The fully encoded URL keeps the anchor, and escaping makes it safe inside the attribute
    // quotes.
    const QString target = topic.toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QString text = QStringLiteral(
                             "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                             "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n<title>%2</title>\n</head>\n"
                             "<body>\n<p><a href=\"%1\">%2</a></p>\n</body>\n</html>\n")
                             .arg(target, QFileInfo(topic.toLocalFile()).fileName().toHtmlEscaped());
    // The browser may still be loading the page when the program ends, so
    // it is left in the user's temporary folder, and the next request
    // replaces it.  The folder is shared: the page is written whole under a
    // fresh name of its own and then renamed over the user's page, which
    // replaces whatever lies there (a link included) without following it.
    const QString page = HelpForwardingPage(topic.toLocalFile());
    QTemporaryFile file(page + QStringLiteral(".XXXXXX"));
    if (!file.open()) return QUrl();
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) return QUrl();
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(page);
    // On failure QTemporaryFile still removes its file; after a successful rename the temporary
    // name is gone, so auto-removal is switched off.
    if (std::rename(from.constData(), to.constData()) != 0) return QUrl();
    file.setAutoRemove(false);
    return QUrl::fromLocalFile(page);
}

QString HelpForwardingPage(const QString& helpFile)
{
#ifdef Q_OS_UNIX
    // For example, help file "Prog.hlp" and uid 1000 give "Prog-Hilfe-1000.html" in the temporary
    // folder.
    const QString user = QString::number(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    // Non-ASCII characters and blanks become '_', so a user name "a b" yields "a_b".
    for (QChar& c : user)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-')) c = QLatin1Char('_');
#endif
    const QString name = QStringLiteral("%1-Hilfe-%2.html").arg(QFileInfo(helpFile).completeBaseName(), user);
    return QDir(QDir::tempPath()).filePath(name);
}

HelpOpener SetHelpOpener(HelpOpener o)
{
    // Handing back the previous opener lets a caller restore it later.
    return std::exchange(opener(), std::move(o));
}
