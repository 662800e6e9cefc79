#pragma once
// Context help.  The help is an HTML file beside the program's help file
// name (same base name, ".html"); a context number is an anchor in it
// ("Strombaurechner.html#10"), opened in the desktop's browser.
#include <QString>
#include <QUrl>

class QWidget;
#include <functional>

// The application's help file (set once the main window knows its
// folder); buttons and dialogs without a file of their own open this one.
void SetApplicationHelpFile(const QString& helpFile);
QString ApplicationHelpFile();

// Opens the help at `context`; a missing help file is reported in an error
// message box naming the file.
void ShowHelpContext(const QString& helpFile, int context);

// The help context of `control`: the first non-zero "HelpContext" property
// of it and its parents within its window; 0 when none has one.
int HelpContextOf(const QWidget* control);

// The topic of the command that runs (0 when none sets one): its windows
// and boxes without a topic of their own answer F1 with it.
int CommandHelpContext();
// Sets the command's topic for the life of the scope.
class TCommandHelp {
public:
    explicit TCommandHelp(int context);
    ~TCommandHelp();
    TCommandHelp(const TCommandHelp&) = delete;
    TCommandHelp& operator=(const TCommandHelp&) = delete;

private:
    int m_outer;
};

// The topic of a box (message, input, tip) that opens now: that of the
// running command, else that of the control with the focus, else that of
// the active window; 0 when none has one.
int BoxHelpContext();
// Lets `window` answer F1 (on it or on any of its controls that leave the
// key to it) with the application's help at `context`; the context becomes
// the window's "HelpContext".  A context of 0 changes nothing.
void AnswerHelpKey(QWidget* window, int context);

// The HTML file that belongs to `helpFile` (found without regard to case);
// empty when there is none.
QString HtmlHelpFile(const QString& helpFile);

// What opens the help page (by default the desktop's browser).  Returns true
// when the page was opened.  An empty function restores the default.
// Returns the previous opener.
using HelpOpener = std::function<bool(const QUrl& url)>;
HelpOpener SetHelpOpener(HelpOpener opener);

// Whether the desktop has something that shows a web page, looked for as
// xdg-open looks for it: the browser named in BROWSER, the desktop's
// application for HTML (xdg-mime), or one of the usual browsers.  Without
// one, the desktop's launcher would start and fail where nobody sees it, so
// the default opener reports the help as not opened.  The desktop's answer
// for a type is asked once per run.
bool DesktopHasBrowser();
// Whether the desktop has something that opens `url`: for a web page or
// file a browser, for another address (mailto:) the application for its
// scheme or a browser.
bool DesktopCanOpen(const QUrl& url);

// What the default opener hands the desktop for `topic`.  Desktop launchers
// open a local file by its path and drop an anchor ("xdg-open" does), so a
// topic with an anchor is reached through a small page that sends the
// browser on to it (a refresh, no script): HelpForwardingPage, rewritten at
// each request and left behind when the program ends.  A topic without an
// anchor is opened as it is.  Empty when the page cannot be written.
QUrl BrowserUrlForTopic(const QUrl& topic);

// The forwarding page for the help file `helpFile`: one file of this user in
// the temporary folder, named after the help file.
QString HelpForwardingPage(const QString& helpFile);
