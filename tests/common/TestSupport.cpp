/*
 * Implements the shared test helpers. A scripted answerer keeps a queue of expectations and hands
 * out the front one for each modal question the program asks, records every question in `m_asked`,
 * and reports mismatches as gtest failures. Tests queue expectations before the code under test
 * asks, and `verifyDone` must run at the test's end. RealMessageBoxes instead lets real message
 * boxes come up: it removes the answerer, polls the active modal widget on a timer, answers each
 * box with the next queued step, and puts the previous answerer back in its destructor. Temporary
 * folders and small widget helpers follow.
 */
#include "common/TestSupport.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Names a question kind for failure messages; "?" is returned only for a value outside the enum.
const char* whatName(ScriptedAnswerer::Asked::What w)
{
    switch (w) {
    case ScriptedAnswerer::Asked::Message: return "message box";
    case ScriptedAnswerer::Asked::Input: return "input box";
    case ScriptedAnswerer::Asked::File: return "file dialog";
    case ScriptedAnswerer::Asked::Print: return "print dialog";
    case ScriptedAnswerer::Asked::Form: return "modal form";
    }
    return "?";
}
}  // namespace

ScriptedAnswerer& ScriptedAnswerer::instance()
{
    // A function-local static gives one answerer for the whole process, built on first use.
    static ScriptedAnswerer a;
    return a;
}

void ScriptedAnswerer::expectMessage(const QString& textPart, int result)
{
    Expect e{Asked::Message, textPart};
    e.result = result;
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectEscape(const QString& textPart)
{
    // With `escape` set, `message()` returns `MessageDlgEscapeResult(buttons)`, so the answer
    // follows the buttons of the box actually asked, not a fixed result.
    Expect e{Asked::Message, textPart};
    e.escape = true;
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectInput(const QString& promptPart, const QString& answer, bool cancel)
{
    Expect e{Asked::Input, promptPart};
    e.answer = answer;
    e.cancel = cancel;
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectInputBox(const QString& promptPart, std::function<bool(QInputDialog&)> answer)
{
    Expect e{Asked::Input, promptPart};
    // A `box` function reserves this expectation for `inputBox()`; if plain `input()` consumes it
    // instead, the test fails and `input()` returns false.
    e.box = std::move(answer);
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectFileDialog(const QString& path)
{
    Expect e{Asked::File, QString()};
    e.answer = path;
    // An empty path becomes a cancel, so `fileDialog()` returns false and leaves
    // `request.fileName` as it was.
    e.cancel = path.isEmpty();
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectPrintDialog(std::function<bool(PrintDialogRequest&)> answer)
{
    Expect e{Asked::Print, QString()};
    e.print = std::move(answer);
    m_expected.push_back(e);
}

void ScriptedAnswerer::expectForm(std::function<int(QWidget*)> answer)
{
    Expect e{Asked::Form, QString()};
    e.form = std::move(answer);
    m_expected.push_back(e);
}

void ScriptedAnswerer::verifyDone()
{
    // Each leftover is reported on its own, and the queue is then emptied so the next test starts
    // with none.
    for (const Expect& e : m_expected)
        ADD_FAILURE() << "expected " << whatName(e.what) << " was never shown: " << e.part.toStdString();
    m_expected.clear();
}

ScriptedAnswerer::Expect ScriptedAnswerer::take(Asked::What what, const QString& text)
{
    // With nothing queued the question still gets a cancel (`mrCancel` for a message, false
    // elsewhere), so the code under test carries on instead of waiting.
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected " << whatName(what) << ": " << text.toStdString();
        Expect none{what, QString()};
        none.result = mrCancel;
        none.cancel = true;
        return none;
    }
    // The front is consumed even when it does not match, so one wrong question shifts the rest of
    // the script; the mismatched expectation is still used as the answer.
    Expect e = m_expected.front();
    m_expected.pop_front();
    if (e.what != what) {
        ADD_FAILURE() << "expected " << whatName(e.what) << " but got " << whatName(what) << ": " << text.toStdString();
    } else if (!e.part.isEmpty() && !text.contains(e.part)) {
        ADD_FAILURE() << "expected a " << whatName(what) << " with \"" << e.part.toStdString() << "\" but got: "
                      << text.toStdString();
    }
    return e;
}

int ScriptedAnswerer::message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // Recorded before `take()`, so `asked()` lists unexpected questions too.
    m_asked.push_back({Asked::Message, text, type, buttons});
    const Expect e = take(Asked::Message, text);
    return e.escape ? MessageDlgEscapeResult(buttons) : e.result;
}

bool ScriptedAnswerer::input(const QString& caption, const QString& prompt, QString& value)
{
    m_asked.push_back({Asked::Input, prompt});
    Expect e = take(Asked::Input, prompt);
    if (e.box) ADD_FAILURE() << "the input box was answered without its field: " << prompt.toStdString();
    // On cancel, `value` keeps what the caller put in it.
    if (e.cancel || e.box) return false;
    value = e.answer;
    return true;
}

bool ScriptedAnswerer::inputBox(QInputDialog& box)
{
    // Only an expectation with a `box` function at the front claims the dialog; otherwise it goes
    // to the base class and nothing is recorded or consumed here.
    if (m_expected.empty() || !m_expected.front().box) return DialogAnswerer::inputBox(box);
    m_asked.push_back({Asked::Input, box.labelText()});
    // `take()` returns that same front element, whose function answers the real dialog.
    return take(Asked::Input, box.labelText()).box(box);
}

bool ScriptedAnswerer::fileDialog(FileDialogRequest& request)
{
    m_asked.push_back({Asked::File, request.title});
    Expect e = take(Asked::File, request.title);
    if (e.cancel) return false;
    request.fileName = e.answer;
    return true;
}

bool ScriptedAnswerer::printDialog(PrintDialogRequest& request)
{
    m_asked.push_back({Asked::Print, QString()});
    Expect e = take(Asked::Print, QString());
    // Without a print function the dialog counts as cancelled.
    return e.print ? e.print(request) : false;
}

int ScriptedAnswerer::modalForm(QWidget* form)
{
    // The form's class name is the text matched against the part; `expectForm` queues an empty
    // part, so any form matches.
    const QString name = form ? QString::fromLatin1(form->metaObject()->className()) : QString();
    m_asked.push_back({Asked::Form, name});
    Expect e = take(Asked::Form, name);
    return e.form ? e.form(form) : mrCancel;
}

void TempFolder::put(const QString& name, const QByteArray& bytes) const
{
    QFile f(filePath(name));
    // `ASSERT_TRUE` returns from `put()` on failure, so nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(bytes);
}

QByteArray TempFolder::get(const QString& name) const
{
    QFile f(filePath(name));
    // The "<missing>" marker makes a comparison against an expected content fail visibly rather
    // than equal an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList TempFolder::files(QDir::Filters filters, QDir::SortFlags sort) const
{
    return QDir(path()).entryList(filters, sort);
}

TempProgramFolder::TempProgramFolder()
{
    // `m_dir` is built before this body runs, so its path exists when it is installed.
    SetProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    // Resets the program folder to empty as the temporary folder is removed with this object.
    SetProgramFolder(QString());
}

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << name.toStdString();
    f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString& name) const
{
    QFile f(file(name));
    // Here a missing file reads as empty, unlike `TempFolder::get`.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

bool TempProgramFolder::installValueFile(bool tipOff) const
{
    QFile delivered(SourceDir() + QStringLiteral("/data/SBWert.Dat"));
    if (!delivered.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no delivered value file";
        return false;
    }
    write(QStringLiteral("SBWert.Dat"), delivered.readAll());
    // The copied file is reopened through TIniFile so that the tip key is set in the file just
    // written.
    if (tipOff) setValue(QStringLiteral("Userdaten"), QStringLiteral("Tip"), QStringLiteral("0"));
    return true;
}

void TempProgramFolder::setValue(const QString& section, const QString& key, const QString& value) const
{
    TIniFile ini(file(QStringLiteral("SBWert.Dat")));
    ini.WriteString(section, key, value);
    ini.UpdateFile();
}

// `SB_SOURCE_DIR` is a string macro given at compile time.
QString SourceDir() { return QStringLiteral(SB_SOURCE_DIR); }

bool ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    // `qWaitForWindowActive` waits with QTest's default timeout and reports whether activation
    // happened.
    return QTest::qWaitForWindowActive(w);
}

// ---- real message boxes ---------------------------------------------------------

namespace {
// How long a box may stay up after its step before the test gives up on it.
constexpr qint64 kBoxPatienceMs = 3000;
}  // namespace

RealMessageBoxes::RealMessageBoxes()
{
    // With no answerer installed the program shows real boxes; the replaced one is kept for the
    // destructor.
    m_previous = SetDialogAnswerer(nullptr);
    // A modal window already up is the dialog under test; `tick()` ignores it.
    m_alreadyUp = QApplication::activeModalWidget();
    // The timer fires from any running event loop, including a box's own exec loop, so boxes are
    // answered while the code under test waits in them.
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start();
}

RealMessageBoxes::~RealMessageBoxes()
{
    m_timer.stop();
    SetDialogAnswerer(m_previous);
    // One failure per unused step.
    for (size_t i = 0; i < m_steps.size(); ++i) ADD_FAILURE() << "a real message box was expected but never shown";
}

void RealMessageBoxes::pressKey(int key) { m_steps.push_back({Step::Key, key, QString()}); }

void RealMessageBoxes::pressKeyInTheBox(int key) { m_steps.push_back({Step::KeyInTheBox, key, QString()}); }

void RealMessageBoxes::clickButton(const QString& text) { m_steps.push_back({Step::Click, 0, text}); }

void RealMessageBoxes::closeBox() { m_steps.push_back({Step::Close, 0, QString()}); }

void RealMessageBoxes::forceClose(QWidget* modal)
{
    // `done(Rejected)` ends a dialog's exec loop; other widgets are only closed.
    if (auto* dlg = qobject_cast<QDialog*>(modal)) dlg->done(QDialog::Rejected);
    else modal->close();
}

void RealMessageBoxes::tick()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing to do without a visible modal window, or when it is the one that was already up.
    if (!modal || !modal->isVisible() || modal == m_alreadyUp) return;
    // An answered box gets `kBoxPatienceMs` (3000 ms) to go away; until then ticks leave it alone,
    // then it fails the test and is closed.
    if (modal == m_answered) {
        if (m_sinceAnswer.elapsed() > kBoxPatienceMs) {
            ADD_FAILURE() << "the message box is still up after its answer: "
                          << qobject_cast<QMessageBox*>(modal)->text().toStdString();
            m_answered = nullptr;
            forceClose(modal);
        }
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Any modal window that is not a message box, or a box with no step left, fails the test and
    // is closed.
    if (!box || m_steps.empty()) {
        ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className() << ": "
                      << (box ? box->text() : modal->windowTitle()).toStdString();
        forceClose(modal);
        return;
    }
    // A box is listed in `m_shown` once, even when several KeyInTheBox steps reach it.
    if (box != m_lastShown) {
        Shown shown{box->text(), {}};
        for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
        m_shown.push_back(shown);
        m_lastShown = box;
    }
    const Step step = m_steps.front();
    m_steps.pop_front();
    // Marking the box before acting lets the following ticks wait for it to close instead of
    // giving it another step.
    m_answered = box;
    m_sinceAnswer.start();
    switch (step.kind) {
    case Step::KeyInTheBox:
        m_answered = nullptr;  // the next step goes to this box
        [[fallthrough]];
    case Step::Key:
        // Through the box's window, as the keyboard delivers it: to the
        // widget that has the focus in the box.
        if (QWindow* window = box->windowHandle()) QTest::keyClick(window, Qt::Key(step.key));
        else QTest::keyClick(box, Qt::Key(step.key));
        break;
    case Step::Click: {
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == step.button) target = b;
        if (!target) {
            ADD_FAILURE() << "the message box has no button " << step.button.toStdString();
            forceClose(box);
            break;
        }
        QTest::mouseClick(target, Qt::LeftButton);
        break;
    }
    case Step::Close:
        // The window's close button, as the window system reports it.
        if (QWindow* window = box->windowHandle()) window->close();
        else box->close();
        break;
    }
}

void PasteFromContextMenu(QLineEdit* target, const QString& text)
{
    // Paste reads the system clipboard, so the text goes there first.
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // `sendEvent` delivers the right click at the field's centre; the menu it opens is then looked
    // up as the active popup widget.
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLatin1String("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    // Processing events lets the menu's close and the change of active window take effect before
    // the check below.
    menu->close();
    QApplication::processEvents();
    // The offscreen platform leaves no window active once the menu is gone;
    // a desktop hands the activation back to the field's window.
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(target->window());
}
