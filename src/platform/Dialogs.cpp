/*
 * Routes every modal question (message boxes, input boxes, file and print dialogs, modal forms)
 * either to an installed DialogAnswerer or to the matching Qt dialog. One process-wide answerer
 * pointer, held in a function-local static, is checked first by each entry point, and a real
 * dialog is built and run with exec() only when it is null. Message boxes are put together from
 * small helpers (caption, text, button list, escape result) that tests can call on their own.
 * Input boxes come from SetupInputDialog plus a dialog subclass that runs the caller's check
 * before OK may close it. The file and print request structs are read on entry and written back
 * only when the dialog is accepted.
 */
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ResourceStrings.h"
#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QFileDialog>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Returns a reference to the single answerer slot, so SetDialogAnswerer writes the same pointer
// that every dialog function reads; null means the real dialogs are shown.
DialogAnswerer*& answerer()
{
    static DialogAnswerer* a = nullptr;
    return a;
}

// mtCustom leaves the switch and falls through to the application's display name, which
// ShowMessage therefore gets as its title.
QString captionFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return LoadResString(SMsgDlgWarning);
    case mtError: return LoadResString(SMsgDlgError);
    case mtInformation: return LoadResString(SMsgDlgInformation);
    case mtConfirmation: return LoadResString(SMsgDlgConfirm);
    case mtCustom: break;
    }
    return QApplication::applicationDisplayName();
}

// The message box; with `escapeCancels` Escape and the close button leave it
// without a clicked button, where the plain box would click its No button.
class TMessageBox : public QMessageBox {
public:
    // Built with NoButton so that MessageDlg adds every button itself, each with an explicit role.
    TMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent, bool escapeCancels)
        : QMessageBox(icon, title, text, NoButton, parent), m_escapeCancels(escapeCancels)
    {
    }

protected:
    // With escapeCancels, Escape rejects the box directly, so clickedButton() stays null and
    // MessageDlg falls through to MessageDlgEscapeResult, which gives mrCancel for this flag.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_escapeCancels && event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // Bypassing QMessageBox's own close handling keeps the close box from counting as a click on
    // one of the added buttons.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_escapeCancels) {
            QDialog::closeEvent(event);  // rejects; no button was clicked
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_escapeCancels;
};

QMessageBox::Icon iconFor(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Reads the filter as alternating description and pattern-list parts; a trailing description
// without patterns is dropped by the i + 1 < size test. Each ';'-separated pattern is trimmed and
// added as written, in capitals and in small letters, skipping empties and repeats. Any
// parenthesised text in the description is cut off and rebuilt from those patterns. E.g. "Text
// (*.txt)|*.txt;*.Doc|All|*.*" gives "Text (*.txt *.TXT *.Doc *.DOC *.doc);;All (*.*)".
QString FileDialogNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            for (const QString& variant : {pattern, pattern.toUpper(), pattern.toLower()})
                if (!variant.isEmpty() && !patterns.contains(variant)) patterns << variant;
        }
        QString desc = parts[i];
        const int paren = desc.indexOf(QLatin1Char('('));
        if (paren >= 0) desc = desc.left(paren).trimmed();
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString MessageDlgCaption(TMsgDlgType type) { return captionFor(type); }

// CRLF pairs are replaced first so that each becomes a single line break; the second pass then
// turns any remaining lone carriage return into one.
QString MessageDlgText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Walks the fixed table in its own order, so buttons always appear as Yes, No, OK, Cancel, Abort,
// Retry, Ignore, All, whatever the order of the bits. mbHelp and mbEscapeCancels have no entry and
// add no button. A set without any listed button still gets OK, so the list is never empty, which
// MessageDlg and MessageDlgEscapeResult rely on when they call first().
QList<MessageDlgButton> MessageDlgButtons(TMsgDlgButtons buttons)
{
    struct Btn { TMsgDlgBtn flag; int text; int result; };
    static const Btn all[] = {
        {mbYes, SMsgDlgYes, mrYes},         {mbNo, SMsgDlgNo, mrNo},
        {mbOK, SMsgDlgOK, mrOk},            {mbCancel, SMsgDlgCancel, mrCancel},
        {mbAbort, SMsgDlgAbort, mrAbort},   {mbRetry, SMsgDlgRetry, mrRetry},
        {mbIgnore, SMsgDlgIgnore, mrIgnore}, {mbAll, SMsgDlgAll, mrAll},
    };
    QList<MessageDlgButton> out;
    for (const Btn& b : all)
        if (buttons & b.flag) out.append({b.flag, LoadResString(b.text), b.result});
    if (out.isEmpty()) out.append({mbOK, LoadResString(SMsgDlgOK), mrOk});
    return out;
}

// E.g. mbYesNo gives mrNo, and mbYes alone reaches the last line and gives mrYes. mbEscapeCancels
// alone gives mrCancel, although the box shows only OK.
int MessageDlgEscapeResult(TMsgDlgButtons buttons)
{
    if (buttons & (mbCancel | mbEscapeCancels)) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return MessageDlgButtons(buttons).first().result;
}

// Hands back the previous answerer so a test can restore it afterwards; the slot only stores the
// pointer and never deletes it.
DialogAnswerer* SetDialogAnswerer(DialogAnswerer* a)
{
    DialogAnswerer* old = answerer();
    answerer() = a;
    return old;
}

DialogAnswerer* CurrentDialogAnswerer() { return answerer(); }

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    // An installed answerer gets the raw text and button bits before any box is built; it is given
    // no help context.
    if (answerer()) return answerer()->message(text, type, buttons);

    const int context = helpContext != 0 ? helpContext : BoxHelpContext();
    TMessageBox box(iconFor(type), captionFor(type), MessageDlgText(text), QApplication::activeWindow(),
                    (buttons & mbEscapeCancels) != 0);
    AnswerHelpKey(&box, context);
    // Each added button is paired with its modal result so that the clicked button can be mapped
    // back after exec().
    QList<QPair<QAbstractButton*, int>> made;
    for (const MessageDlgButton& b : MessageDlgButtons(buttons)) {
        // Yes and No get their own roles, Cancel and Abort reject, and OK, Retry, Ignore and All
        // accept.
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        if (b.result == mrYes) role = QMessageBox::YesRole;
        else if (b.result == mrNo) role = QMessageBox::NoRole;
        else if (b.result == mrCancel || b.result == mrAbort) role = QMessageBox::RejectRole;
        made.append({box.addButton(b.text, role), b.result});
    }
    // The default button is OK, else Yes, else the first one.
    QAbstractButton* def = made.first().first;
    for (const int wanted : {int(mrOk), int(mrYes)}) {
        const auto it = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.second == wanted; });
        if (it != made.end()) { def = it->first; break; }
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(def));
    box.exec();
    // clickedButton() matches none of the added buttons when the box was rejected without a click.
    for (const auto& m : made)
        if (box.clickedButton() == m.first) return m.second;
    // Closed by the window's close box or Escape.
    return MessageDlgEscapeResult(buttons);
}

// mtCustom: no icon, and the application's name as the caption.
void ShowMessage(const QString& text) { MessageDlg(text, mtCustom, mbOK); }

// The default value is cut to maxLength before it is set, and the field gets the same limit, so
// both the initial text and typed text obey it. The caller's setupField runs last, after the
// limit; without a line edit child neither is applied.
void SetupInputDialog(QInputDialog& dlg, const QString& caption, const QString& prompt, const QString& value,
                      int maxLength, const InputFieldSetup& setupField)
{
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(maxLength > 0 ? value.left(maxLength) : value);
    dlg.setOkButtonText(LoadResString(SMsgDlgOK));
    dlg.setCancelButtonText(LoadResString(SMsgDlgCancel));
    auto* field = dlg.findChild<QLineEdit*>();
    if (!field) return;
    if (maxLength > 0) field->setMaxLength(maxLength);
    if (setupField) setupField(field);
}

// Passes the box's caption, prompt and current text to input(); a false answer (cancel) leaves the
// box untouched.
bool DialogAnswerer::inputBox(QInputDialog& box)
{
    QString value = box.textValue();
    if (!input(box.windowTitle(), box.labelText(), value)) return false;
    // The field takes of the answer what it would take when set.
    box.setTextValue(value);
    return true;
}

namespace {
// The box's answer: the field's own text.  A field that puts back what it
// held before a refused character tells the box the refused text last.
QString inputText(const QInputDialog& box)
{
    const auto* field = box.findChild<QLineEdit*>();
    return field ? field->text() : box.textValue();
}

// The input box; OK on a text that the check refuses shows the refusal and
// leaves the box open with the text.
class TInputBox : public QInputDialog {
public:
    TInputBox(QWidget* parent, const InputCheck& check) : QInputDialog(parent), m_check(check) {}
    // True when the text may close the box; else its refusal was shown.
    bool takes()
    {
        // An empty check passes every text. The refusal goes through MessageDlg, so an installed
        // answerer meets it as well, and the focus then returns to the field for correction.
        const QString problem = m_check ? m_check(inputText(*this)) : QString();
        if (problem.isEmpty()) return true;
        MessageDlg(problem, mtError, mbOK);
        if (auto* field = findChild<QLineEdit*>()) field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    void done(int result) override
    {
        // Only an accepting close is checked; cancelling never runs the check. Returning without
        // QInputDialog::done keeps the box open.
        if (result == QDialog::Accepted && !takes()) return;
        QInputDialog::done(result);
    }

private:
    InputCheck m_check;
};
}  // namespace

bool InputQuery(const QString& caption, const QString& prompt, QString& value, int maxLength,
                const InputFieldSetup& setupField, const InputCheck& check)
{
    const int context = BoxHelpContext();
    TInputBox dlg(QApplication::activeWindow(), check);
    SetupInputDialog(dlg, caption, prompt, value, maxLength, setupField);
    AnswerHelpKey(&dlg, context);
    bool ok = false;
    // takes() is called here because the box is never exec()'d, so done() does not run. The loop
    // ends only when the answerer cancels or gives a text the check takes.
    if (answerer()) {
        // The answerer meets the box again, with its text, after a refusal.
        do {
            ok = answerer()->inputBox(dlg);
        } while (ok && !dlg.takes());
    } else {
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok) return false;
    // The answer is read from the field, the same text takes() checked, rather than from
    // textValue().
    value = inputText(dlg);
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& def)
{
    QString value = def;
    // OK returns the entered text even when it is empty; only cancelling returns def.
    return InputQuery(caption, prompt, value) ? value : def;
}

bool ExecuteFileDialog(FileDialogRequest& r)
{
    // The answerer gets the request itself and sets fileName on success.
    if (answerer()) return answerer()->fileDialog(r);
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir, FileDialogNameFilters(r.filter));
    dlg.setAcceptMode(r.kind == FileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save dialogs take any name and append defaultExt when it is missing; open dialogs need an
    // existing file.
    dlg.setFileMode(r.kind == FileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(r.defaultExt);
    if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    // A cancelled dialog leaves r.fileName as it was proposed.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    r.fileName = dlg.selectedFiles().first();
    return true;
}

bool ExecutePrintDialog(PrintDialogRequest& r)
{
    if (answerer()) return answerer()->printDialog(r);
    QPrinter printer(QPrinter::HighResolution);
    // PDF output is chosen either by the name "PDF" or by an empty printer name together with a
    // PDF file name. An empty name without a file keeps Qt's default printer.
    const bool pdf = r.printerName == QLatin1String("PDF") || (r.printerName.isEmpty() && !r.pdfFileName.isEmpty());
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(r.pdfFileName);
    } else if (!r.printerName.isEmpty()) {
        printer.setPrinterName(r.printerName);
    }
    // A code that QPageSize does not know yields Custom, and the printer's page size is left as it
    // is.
    if (r.paperCode > 0) {
        const QPageSize::PageSizeId id = QPageSize::id(r.paperCode);
        if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
    }
    // Only 2 means landscape; any other value prints portrait.
    printer.setPageOrientation(r.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(r.fromPage, r.toPage);
    printer.setCopyCount(r.copies);
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setMinMax(r.minPage, r.maxPage);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, r.pageRangeEnabled);
    if (dlg.exec() != QDialog::Accepted) return false;
    // printRange is true only for an explicit page range, not for any other range the dialog
    // offers.
    r.printRange = printer.printRange() == QPrinter::PageRange;
    r.fromPage = printer.fromPage();
    r.toPage = printer.toPage();
    r.copies = printer.copyCount();
    // A PDF choice is reported under the name "PDF" together with its file, which the test at the
    // top recognises on the next call. A real printer clears the PDF file name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        r.printerName = QStringLiteral("PDF");
        r.pdfFileName = printer.outputFileName();
    } else {
        r.printerName = printer.printerName();
        r.pdfFileName.clear();
    }
    const QPageLayout layout = printer.pageLayout();
    r.paperCode = layout.pageSize().windowsId();
    r.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    return true;
}

// Only QDialog forms can be run here: their exec() result is passed through unchanged, while any
// other widget is not shown and answers mrCancel.
int ShowModalForm(QWidget* form)
{
    if (answerer()) return answerer()->modalForm(form);
    if (auto* dlg = qobject_cast<QDialog*>(form)) return dlg->exec();
    return mrCancel;
}
