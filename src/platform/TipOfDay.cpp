/*
 * Implements the tip-of-the-day component. ReadFormProperty takes the button captions from nested
 * resource entries. Execute builds a fresh dialog on each call from the stored texts, tips and
 * check state, runs it modally and writes the check state back. m_current survives between calls,
 * so the next Execute starts on the tip last shown.
 */
#include "platform/TipOfDay.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TTipOfDay::TTipOfDay(QObject* owner) : QObject(owner) {}

bool TTipOfDay::ShowWhenFormShown() const
{
    // An option must match a whole list entry, ignoring case.
    return m_options.contains(QStringLiteral("toShowWhenFormShown"), Qt::CaseInsensitive);
}

bool TTipOfDay::ReadFormProperty(const QString& name, const DfmValue& value)
{
    // Non-string values and other names return false, leaving the entry unhandled by this
    // component.
    if (value.kind != DfmValue::String) return false;
    if (name.compare(QLatin1String("ButtonNext.Caption"), Qt::CaseInsensitive) == 0) {
        m_nextCaption = value.text;
        return true;
    }
    if (name.compare(QLatin1String("ButtonClose.Caption"), Qt::CaseInsensitive) == 0) {
        m_closeCaption = value.text;
        return true;
    }
    return false;
}

bool TTipOfDay::Execute(QWidget* parent)
{
    bool canShow = true;
    // canShow starts true, so without a callback the dialog always opens.
    if (OnCanShow) OnCanShow(canShow);
    if (!canShow) return false;

    // A zero help context falls back to BoxHelpContext().
    const int helpContext = m_helpContext != 0 ? m_helpContext : BoxHelpContext();
    // The dialog lives on the stack; every widget below is parented to it and is destroyed with it
    // when Execute returns.
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("TipOfDayForm"));
    AnswerHelpKey(&dlg, helpContext);
    dlg.setWindowTitle(m_title);
    // The font set on the dialog is inherited by its children; the header copies it and only makes
    // it bold and larger.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    dlg.setFont(f);

    auto* header = new QLabel(m_header, &dlg);
    header->setObjectName(QStringLiteral("HeaderLabel"));
    QFont hf = f;
    hf.setBold(true);
    hf.setPixelSize(16);
    header->setFont(hf);

    auto* tip = new QLabel(&dlg);
    tip->setObjectName(QStringLiteral("TipLabel"));
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip->setMinimumSize(320, 90);

    auto* panel = new QFrame(&dlg);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(header);
    panelLayout->addWidget(tip, 1);

    auto* check = new QCheckBox(m_checkBoxText, &dlg);
    check->setObjectName(QStringLiteral("TipCheckBox"));
    check->setChecked(m_checked);
    auto* next = new QPushButton(m_nextCaption, &dlg);
    next->setObjectName(QStringLiteral("NextBtn"));
    // With zero or one tip there is nothing to move to, so Next starts disabled.
    next->setEnabled(m_tips.size() > 1);
    auto* close = new QPushButton(m_closeCaption, &dlg);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check, 1);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    // The tip list may have changed since the last call: m_current 7 with 3 tips becomes 2, and an
    // empty list resets it to 0.
    if (m_tips.isEmpty())
        m_current = 0;
    else
        m_current = qBound(0, m_current, int(m_tips.size()) - 1);
    auto showTip = [this, tip] { tip->setText(m_tips.isEmpty() ? QString() : m_tips.at(m_current)); };
    showTip();
    // The connection uses dlg as context, so it is dropped with the dialog and never touches the
    // destroyed label.
    QObject::connect(next, &QPushButton::clicked, &dlg, [this, showTip] {
        if (m_tips.isEmpty()) return;
        // Wraps around: with 3 tips, index 2 goes to 0.
        m_current = (m_current + 1) % int(m_tips.size());
        showTip();
    });
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);

    ShowModalForm(&dlg);
    // Read before OnAfterExecute, so the callback already sees the new Checked(); true is returned
    // however the dialog was closed.
    m_checked = check->isChecked();
    if (OnAfterExecute) OnAfterExecute();
    return true;
}
