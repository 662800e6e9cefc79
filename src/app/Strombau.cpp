/*
 * Builds the main window in code, with fixed object names, and then applies its form resource. The
 * resource's properties drive the window size, the first tab page, tab stops, and the OnClick and
 * PopupMenu links, which connectEvents and connectPopupMenus resolve by name through the
 * meta-object system. FormCreate hooks the value file's message texts to this window's list, runs
 * the value file's start step and reads the user data, including the language. Closing runs
 * closeEvent, then FormCloseQuery, then FormClose, which enciphers the value file once. An
 * application-wide event filter handles F1 help, the first drawing of the accessory pictures, the
 * count fields' leaving and user activity. TFormMessageTexts reads the window's string lists, and
 * TFileDialogComponent turns stored dialog settings into a request.
 */
#include "app/Strombau.h"
#include "app/Zahlfelder.h"
#include "app/FormBau.h"
#include "app/SvgBild.h"
#include "app/SBWert.h"
#include "platform/CurrencyEdit.h"
#include "platform/Exceptions.h"
#include "platform/FormResource.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/PropertyPath.h"
#include "platform/SpeedBar.h"
#include "platform/TipOfDay.h"
#include "support/FileCipher.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

const char* const kFormResource = ":/forms/MainForm.dfm";
// How far a tree indents each level when its resource does not say.
constexpr int kTreeIndent = 19;

using formbau::make;

QAction* makeAction(QMenu* menu, const char* name, bool separator = false)
{
    // The object name is how the form resource and connectEvents find the action. Parenting it to
    // its menu keeps it among the window's descendants.
    auto* a = new QAction(menu);
    a->setObjectName(QLatin1String(name));
    a->setSeparator(separator);
    menu->addAction(a);
    return a;
}

// A menu of the menu bar, or a submenu of a menu.
template <class Parent>
QMenu* makeMenu(Parent* parent, const char* name)
{
    // Made with an empty title; only the object name identifies the menu.
    QMenu* m = parent->addMenu(QString());
    m->setObjectName(QLatin1String(name));
    return m;
}

using formbau::makeTab;

// Only an explicit false counts. An unset property is an invalid QVariant and is not false, so a
// control without "TabStop" keeps its focus policy. The text "false" in any case counts as false.
bool isFalse(const QVariant& v)
{
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::Bool) return !v.toBool();
    return v.toString().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- message lists --------------------------------------------------------

TFormMessageTexts::TFormMessageTexts(const TMainForm& form) : m_form(form)
{
}

QString TFormMessageTexts::MessageText(TMessageList list, int index) const
{
    // Each of the four lists maps to one holder of the window; the holder's empty text falls back
    // to the default texts of the same list and index.
    const TStrHolder* holder = nullptr;
    switch (list) {
    case TMessageList::MessStrHolder1: holder = m_form.MessStrHolder1; break;
    case TMessageList::MessStrHolder2: holder = m_form.MessStrHolder2; break;
    case TMessageList::MessStrHolder3: holder = m_form.MessStrHolder3; break;
    case TMessageList::GridStrHolder: holder = m_form.GridStrHolder; break;
    }
    const QString text = holder ? holder->item(index) : QString();
    return text.isEmpty() ? DefaultMessageTexts().MessageText(list, index) : text;
}

QString TFormMessageTexts::FieldLabel(const QString& control) const
{
    // FieldLabelName gives the name of the control's label. Without such a label, or with an empty
    // caption, the base class supplies the text.
    const QString name = FieldLabelName(control);
    const auto* label = name.isEmpty() ? nullptr : m_form.findChild<QLabel*>(name);
    const QString text = label ? label->text().trimmed() : QString();
    return text.isEmpty() ? IMessageTexts::FieldLabel(control) : text;
}

// ---- file dialog components ------------------------------------------------

TFileDialogComponent::TFileDialogComponent(FileDialogRequest::Kind kind, QObject* owner) : QObject(owner), m_kind(kind)
{
}

FileDialogRequest TFileDialogComponent::Request() const
{
    FileDialogRequest r;
    r.kind = m_kind;
    r.title = m_title;
    r.filter = m_filter;
    r.defaultExt = m_defaultExt;
    r.initialDir = m_initialDir;
    r.fileName = m_fileName;
    // Options are stored as names and matched without regard to case, so "ofoverwriteprompt" also
    // switches the prompt on.
    r.overwritePrompt = m_options.contains(QStringLiteral("ofOverwritePrompt"), Qt::CaseInsensitive);
    r.fileMustExist = m_options.contains(QStringLiteral("ofFileMustExist"), Qt::CaseInsensitive);
    return r;
}

bool TFileDialogComponent::Execute()
{
    FileDialogRequest r = Request();
    // On cancel, m_fileName stays as it was; only a confirmed choice replaces it.
    if (!ExecuteFileDialog(r)) return false;
    m_fileName = r.fileName;
    return true;
}

// ---- creation ------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    // The object name has to be set before the resource is loaded, which addresses the window by
    // this name.
    setObjectName(QStringLiteral("MainForm"));
    // Components come first, because the resource sets properties on them by name.
    createComponents();
    loadFormResource();
    // Another copy runs: this one ends without starting.
    if (OneInstance->TerminateRequested()) return;
    // ---- Section inputs and calculation (Strombau_Eingaben.cpp)
    setupSectionInputs();
    // ----
    connectEvents();
    // These steps read properties that the resource set on the children, so they run after
    // loadFormResource.
    connectPopupMenus();
    connectTreeEvents();  // section tree, its pop-up and the tabs (Strombau_Baum.cpp)
    setButtonGlyphs();
    // Installed on the whole application, so key, focus and show events of every window pass
    // through eventFilter.
    qApp->installEventFilter(this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The filter goes first, so no event reaches this window's handlers while the rest is torn
    // down.
    qApp->removeEventFilter(this);
    // The value file's texts would otherwise still call into MessStrHolder1 of this window.
    SetWertDateiMessageTexts({});
    // The children outlive this part of the window while they are torn down
    // (hiding moves the focus and fires their change signals): none of that
    // may reach the window's handlers any more.
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
        child->blockSignals(true);
    }
}

QLabel* TMainForm::label(QWidget* parent, const char* name)
{
    return make<QLabel>(parent, name);
}

void TMainForm::createComponents()
{
    // Everything visible hangs under the central widget, whose size Loaded fixes to the designed
    // client size.
    ClientArea = new QWidget(this);
    setCentralWidget(ClientArea);

    // Tool bar
    SpeedBar1 = make<TSpeedBar>(ClientArea, "SpeedBar1");
    LogoImage = make<TImage>(SpeedBar1, "LogoImage");
    SpeedbarSection1 = make<TSpeedbarSection>(SpeedBar1, "SpeedbarSection1");
    SpeedbarSection2 = make<TSpeedbarSection>(SpeedBar1, "SpeedbarSection2");
    FormCloseBtn = make<TSpeedItem>(SpeedBar1, "FormCloseBtn");
    ProjektNewBtn = make<TSpeedItem>(SpeedBar1, "ProjektNewBtn");
    ProjektOpenBtn = make<TSpeedItem>(SpeedBar1, "ProjektOpenBtn");
    ProjektCloseBtn = make<TSpeedItem>(SpeedBar1, "ProjektCloseBtn");
    ProjektSaveBtn = make<TSpeedItem>(SpeedBar1, "ProjektSaveBtn");
    ProjektSaveAsBtn = make<TSpeedItem>(SpeedBar1, "ProjektSaveAsBtn");
    PreviewBtn = make<TSpeedItem>(SpeedBar1, "PreviewBtn");
    PrintBtn = make<TSpeedItem>(SpeedBar1, "PrintBtn");
    BerechnenTSBtn = make<TSpeedItem>(SpeedBar1, "BerechnenTSBtn");
    BerechnenGesamtBtn = make<TSpeedItem>(SpeedBar1, "BerechnenGesamtBtn");

    // Section tree
    TSTreeView = make<QTreeWidget>(ClientArea, "TSTreeView");
    TSTreeView->setHeaderHidden(true);
    TSTreeView->setColumnCount(1);

    // Tabs
    AuslegungPageCtrl = make<QTabWidget>(ClientArea, "AuslegungPageCtrl");
    DatenTab = makeTab(AuslegungPageCtrl, "DatenTab");
    ZubehoerTab = makeTab(AuslegungPageCtrl, "ZubehoerTab");
    FormstueckTab = makeTab(AuslegungPageCtrl, "FormstueckTab");
    createDatenTab();
    createZubehoerTab();
    createFormstueckTab();

    createMenus();

    // Non-visual components
    OpenDlg = make<TOpenDialog>(this, "OpenDlg");
    SaveDlg = make<TSaveDialog>(this, "SaveDlg");
    FileCipher = make<TFileCipher>(this, "FileCipher");
    TranslationManager = make<TTranslationManager>(this, "TranslationManager");
    FormTranslator = make<TFormTranslator>(this, "FormTranslator");
    OneInstance = make<TOneInstance>(this, "OneInstance");
    PasswordDlg = make<TPasswordDialog>(this, "PasswordDlg");
    TipOfDayDlg = make<TTipOfDay>(this, "TipOfDayDlg");
    // The tip dialog reports back through these two callbacks; both run on this window.
    TipOfDayDlg->OnCanShow = [this](bool& canShow) { TipOfDayDlgCanShow(canShow); };
    TipOfDayDlg->OnAfterExecute = [this] { TipOfDayDlgAfterExecute(); };
    TipOfDayDlg->SetHelpContext(TippsHilfeKontext);
    MessStrHolder1 = make<TStrHolder>(this, "MessStrHolder1");
    MessStrHolder2 = make<TStrHolder>(this, "MessStrHolder2");
    MessStrHolder3 = make<TStrHolder>(this, "MessStrHolder3");
    GridStrHolder = make<TStrHolder>(this, "GridStrHolder");
    TipStrHld = make<TStrHolder>(this, "TipStrHld");
}

void TMainForm::createDatenTab()
{
    TSCaptionLbl1 = label(DatenTab, "TSCaptionLbl1");
    VpVorgabeEdit = make<TCurrencyEdit>(DatenTab, "VpVorgabeEdit");
    TSLaengeEdit = make<TCurrencyEdit>(DatenTab, "TSLaengeEdit");
    KanalartCombo = make<QComboBox>(DatenTab, "KanalartCombo");
    RohrartCB = make<QRadioButton>(DatenTab, "RohrartCB");
    KanalartCB = make<QRadioButton>(DatenTab, "KanalartCB");
    ovalCB = make<QCheckBox>(DatenTab, "ovalCB");
    DNRohrLbl = label(DatenTab, "DNRohrLbl");
    DNRohrEdit = make<TCurrencyEdit>(DatenTab, "DNRohrEdit");
    KanalHoeheLbl = label(DatenTab, "KanalHoeheLbl");
    KanalHoeheEdit = make<TCurrencyEdit>(DatenTab, "KanalHoeheEdit");
    KanalHoeheLbl2 = label(DatenTab, "KanalHoeheLbl2");
    GeschwEdit = make<TCurrencyEdit>(DatenTab, "GeschwEdit");
    HydrDurchmEdit = make<TCurrencyEdit>(DatenTab, "HydrDurchmEdit");
    FlaecheEdit = make<TCurrencyEdit>(DatenTab, "FlaecheEdit");
    DpRohrEdit = make<TCurrencyEdit>(DatenTab, "DpRohrEdit");
    DpFormstueckEdit = make<TCurrencyEdit>(DatenTab, "DpFormstueckEdit");
    DpGesamtEdit = make<TCurrencyEdit>(DatenTab, "DpGesamtEdit");
    VpLeitungGesEdit = make<TCurrencyEdit>(DatenTab, "VpLeitungGesEdit");
    dpLeitungGesEdit = make<TCurrencyEdit>(DatenTab, "dpLeitungGesEdit");
    WellenleistungEdit = make<TCurrencyEdit>(DatenTab, "WellenleistungEdit");
}

void TMainForm::createZubehoerTab()
{
    TSCaptionLbl2 = label(ZubehoerTab, "TSCaptionLbl2");
    // Twelve edits and twelve pictures, named "EinbautenEdit1" to "EinbautenEdit12" and stored at
    // index i - 1.
    for (int i = 1; i <= 12; ++i) {
        auto* e = new TCurrencyEdit(ZubehoerTab);
        e->setObjectName(QStringLiteral("EinbautenEdit%1").arg(i));
        EinbautenEdit[size_t(i - 1)] = e;
        auto* picture = new TImage(ZubehoerTab);
        picture->setObjectName(QStringLiteral("EinbautenImage%1").arg(i));
        EinbautenImage[size_t(i - 1)] = picture;
    }
}

QString TMainForm::EinbautenPicture(int i)
{
    static const char* const names[12] = {
        "verschlussklappe",     "wetterschutzgitter",   "filterbox",          "kanalfilter",
        "luftfilter",           "e_heizregister_rohr",  "e_heizregister_kanal", "ww_heizregister_rohr",
        "ww_heizregister_kanal", "rohrschalldaempfer",  "flex_rohrschalldaempfer", "kanalschalldaempfer",
    };
    // An index outside 1..12 gives an empty path. For example, 1 gives
    // ":/pictures/verschlussklappe.svg" and 12 gives ":/pictures/kanalschalldaempfer.svg".
    if (i < 1 || i > 12) return QString();
    return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(names[i - 1]));
}

void TMainForm::setAccessoryPictures()
{
    // Drawn for the screen's pixels, kept square in the middle of the
    // control, when their tab is first shown (see eventFilter): a start
    // that never shows the tab draws none of them.
    if (m_accessoryPicturesDrawn) return;
    // The flag is set before drawing, so every later show of the tab does nothing.
    m_accessoryPicturesDrawn = true;
    for (int i = 1; i <= 12; ++i) ShowSvgPicture(EinbautenImage[size_t(i - 1)], EinbautenPicture(i));
}

void TMainForm::createFormstueckTab()
{
    TSCaptionLbl3 = label(FormstueckTab, "TSCaptionLbl3");
    FormstueckPageCtrl = make<QTabWidget>(FormstueckTab, "FormstueckPageCtrl");
    BogenTab = makeTab(FormstueckPageCtrl, "BogenTab");
    AbzweigTab = makeTab(FormstueckPageCtrl, "AbzweigTab");
    ReduktionTab = makeTab(FormstueckPageCtrl, "ReduktionTab");
    SonstTab = makeTab(FormstueckPageCtrl, "SonstTab");
    ZetaBogenGlattGrid = make<TCellGrid>(BogenTab, "ZetaBogenGlattGrid");
    ZetaBogenSegmentGrid = make<TCellGrid>(BogenTab, "ZetaBogenSegmentGrid");
    ZetaBogenFlachGrid = make<TCellGrid>(BogenTab, "ZetaBogenFlachGrid");
    ZetaBogenFlachVertGrid = make<TCellGrid>(BogenTab, "ZetaBogenFlachVertGrid");
    ZetaAbzweigGrid = make<TCellGrid>(AbzweigTab, "ZetaAbzweigGrid");
    ZetaRedScharfWeitGrid = make<TCellGrid>(ReduktionTab, "ZetaRedScharfWeitGrid");
    ZetaRedScharfEngGrid = make<TCellGrid>(ReduktionTab, "ZetaRedScharfEngGrid");
    ZetaRedKonWeitGrid = make<TCellGrid>(ReduktionTab, "ZetaRedKonWeitGrid");
    ZetaRedKonEngGrid = make<TCellGrid>(ReduktionTab, "ZetaRedKonEngGrid");
    FremdEinbGrid = make<TCellGrid>(SonstTab, "FremdEinbGrid");
}

void TMainForm::createMenus()
{
    // The window's own menu bar, made on the first call to menuBar().
    RxMainMenu1 = menuBar();
    RxMainMenu1->setObjectName(QStringLiteral("RxMainMenu1"));

    Datei1 = makeMenu(RxMainMenu1, "Datei1");
    mProjektNeu = makeAction(Datei1, "mProjektNeu");
    mProjektOpen = makeAction(Datei1, "mProjektOpen");
    mProjektschliessen = makeAction(Datei1, "mProjektschliessen");
    N1 = makeAction(Datei1, "N1", true);
    mProjektSave = makeAction(Datei1, "mProjektSave");
    mProjektSaveAs = makeAction(Datei1, "mProjektSaveAs");
    N2 = makeAction(Datei1, "N2", true);
    mPrint = makeAction(Datei1, "mPrint");
    mPreview = makeAction(Datei1, "mPreview");
    N3 = makeAction(Datei1, "N3", true);
    mBeenden = makeAction(Datei1, "mBeenden");

    mBearbeiten = makeMenu(RxMainMenu1, "mBearbeiten");
    Berechnen1 = makeMenu(mBearbeiten, "Berechnen1");
    mAlleTS = makeAction(Berechnen1, "mAlleTS");
    mAktuelleTS = makeAction(Berechnen1, "mAktuelleTS");

    Einstellungen1 = makeMenu(RxMainMenu1, "Einstellungen1");
    mTechnik = makeAction(Einstellungen1, "mTechnik");
    N4 = makeAction(Einstellungen1, "N4", true);
    Benutzereinstellungen1 = makeAction(Einstellungen1, "Benutzereinstellungen1");

    Hilfe1 = makeMenu(RxMainMenu1, "Hilfe1");
    mHilfe = makeAction(Hilfe1, "mHilfe");
    // F1 belongs to the control that has the focus (its help context);
    // the key is shown beside the menu item.
    mHilfe->setShortcutContext(Qt::WidgetShortcut);
    N5 = makeAction(Hilfe1, "N5", true);
    mAbout = makeAction(Hilfe1, "mAbout");

    TreeViewPopUp = make<QMenu>(this, "TreeViewPopUp");
    mTSInsert = makeAction(TreeViewPopUp, "mTSInsert");
    mTSDelete = makeAction(TreeViewPopUp, "mTSDelete");
    mTSNameChange = makeAction(TreeViewPopUp, "mTSNameChange");
}

void TMainForm::loadFormResource()
{
    const DfmObject form = LoadFormResource(QString::fromLatin1(kFormResource));
    TComponentIndex components(this);
    // Labels keep the alignment of those made in code (QLabel's own).
    formbau::createStaticControls(components, form, ClientArea, Qt::AlignLeft | Qt::AlignVCenter);
    ApplyFormResource(this, form);
    // DNRohrEdit's label depends on RohrartCB, so its text changes with the pipe or duct choice;
    // every other number field uses its label's caption. Each call builds a fresh
    // TFormMessageTexts and so reads the captions as they stand.
    ZahlfelderEinrichten(this, [this](const QString& control) {
        const TFormMessageTexts texte(*this);
        if (control == QLatin1String("DNRohrEdit")) return DNRohrLabel(texte, RohrartCB->isChecked());
        return texte.FieldLabel(control);
    });
}

bool TMainForm::ReadFormProperty(const QString& name, const DfmValue& value)
{
    // Property names are matched without regard to case, as in the resource format.
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("ClientWidth") || is("ClientHeight")) {
        // Width and height must be integers from 0 to 10000. Otherwise the throw names the
        // resource, the line and the property, for example ":/forms/MainForm.dfm(12): ClientWidth
        // out of range".
        if (value.kind != DfmValue::Integer || value.integer < 0 || value.integer > 10000)
            throw EFormResourceError(QStringLiteral("%1(%2): %3 out of range").arg(QLatin1String(kFormResource)).arg(value.line).arg(name));
        (is("ClientWidth") ? m_clientWidth : m_clientHeight) = int(value.integer);
        return true;
    }
    if (is("BorderStyle")) {
        // Only bsSingle and bsDialog make the border fixed. Any other value, or a value that is no
        // identifier, leaves the window resizable.
        m_fixedBorder = value.kind == DfmValue::Identifier &&
                        (value.text.compare(QLatin1String("bsSingle"), Qt::CaseInsensitive) == 0 ||
                         value.text.compare(QLatin1String("bsDialog"), Qt::CaseInsensitive) == 0);
        return true;
    }
    // False leaves the property to the generic resource handling.
    return false;
}

void TMainForm::Loaded()
{
    // The client area has the designed size; a fixed border keeps it.
    if (m_clientWidth > 0 && m_clientHeight > 0) {
        // Applied only when both sizes are positive. The frame adds the menu bar's height, so 600
        // x 400 with a 22-pixel bar gives a 600 x 422 window.
        ClientArea->setFixedSize(m_clientWidth, m_clientHeight);
        if (layout()) layout()->activate();
        const QSize frame(m_clientWidth, m_clientHeight + RxMainMenu1->sizeHint().height());
        if (m_fixedBorder) setFixedSize(frame);
        else resize(frame);
    }

    // The tree indents each level as far as its resource says and scrolls
    // sideways when a caption is wider than the tree, rather than cutting it.
    bool indentGiven = false;
    const int indent = TSTreeView->property("Indent").toInt(&indentGiven);
    // A missing, non-numeric or out-of-range Indent (outside 0..1000) falls back to 19.
    TSTreeView->setIndentation(indentGiven && indent >= 0 && indent <= 1000 ? indent : kTreeIndent);
    TSTreeView->setTextElideMode(Qt::ElideNone);
    TSTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TSTreeView->header()->setStretchLastSection(false);
    // The column grows with its widest caption instead of stretching to the view, which is what
    // lets the horizontal scroll bar appear.
    TSTreeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Controls that the tab key passes by are still reached by a click.
        if (isFalse(w->property("TabStop"))) w->setFocusPolicy(Qt::ClickFocus);
        // The page shown first.
        if (auto* pages = qobject_cast<QTabWidget*>(w)) {
            // ActivePage holds a page's component name, which is looked up under this tab widget.
            const QString active = pages->property("ActivePage").toString();
            if (!active.isEmpty())
                if (auto* page = qobject_cast<QWidget*>(FindComponentByName(pages, active))) pages->setCurrentWidget(page);
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Word wrap is only switched on; a label without the property keeps QLabel's default.
            if (w->property("WordWrap").toBool()) l->setWordWrap(true);
        }
    }
}

void TMainForm::connectEvents()
{
    // Rebuilt on every call. It lists "Name.OnClick = Handler" for each handler without a matching
    // method, and for each object that is neither an action nor a button.
    UnconnectedEvents.clear();
    QList<QObject*> objects = findChildren<QObject*>();
    for (QObject* o : objects) {
        const QString handler = o->property("OnClick").toString();
        if (handler.isEmpty()) continue;
        // For example, "mHilfeClick" becomes "mHilfeClick()". indexOfMethod finds only methods the
        // meta-object knows with exactly no parameters.
        const QByteArray signature = QMetaObject::normalizedSignature((handler + QStringLiteral("()")).toLatin1().constData());
        const int index = metaObject()->indexOfMethod(signature.constData());
        if (index < 0) {
            UnconnectedEvents << o->objectName() + QStringLiteral(".OnClick = ") + handler;
            continue;
        }
        const QMetaMethod method = metaObject()->method(index);
        // The handler is invoked directly on this window, inside the signal's emission.
        auto call = [this, method] { method.invoke(this, Qt::DirectConnection); };
        if (auto* a = qobject_cast<QAction*>(o))
            connect(a, &QAction::triggered, this, call);
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            connect(b, &QAbstractButton::clicked, this, call);
        else
            UnconnectedEvents << o->objectName() + QStringLiteral(".OnClick = ") + handler;
    }
}

void TMainForm::connectPopupMenus()
{
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->property("PopupMenu").toString();
        if (name.isEmpty()) continue;
        auto* menu = qobject_cast<QMenu*>(FindComponentByName(this, name));
        if (!menu) continue;
        // With CustomContextMenu, the widget emits customContextMenuRequested instead of showing
        // its default menu.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QWidget* target = w;
        // A scroll area reports the position in its viewport's coordinates, so the mapping to the
        // screen starts from the viewport.
        if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) target = view->viewport();
        connect(w, &QWidget::customContextMenuRequested, menu,
                [menu, target](const QPoint& pos) { menu->popup(target->mapToGlobal(pos)); });
    }
}

void TMainForm::setButtonGlyphs()
{
    // The tool bar's glyphs are 16 x 16 pictures of this program's own.
    const struct {
        TSpeedItem* button;
        const char* picture;
    } glyphs[] = {
        {FormCloseBtn, "programm_beenden"},
        {ProjektNewBtn, "projekt_neu"},
        {ProjektOpenBtn, "projekt_oeffnen"},
        {ProjektCloseBtn, "projekt_schliessen"},
        {ProjektSaveBtn, "projekt_speichern"},
        {ProjektSaveAsBtn, "projekt_speichern_unter"},
        {PreviewBtn, "druckvorschau"},
        {PrintBtn, "drucken"},
        {BerechnenTSBtn, "teilstrecke_berechnen"},
        {BerechnenGesamtBtn, "gesamtleitung_berechnen"},
    };
    for (const auto& g : glyphs) {
        // Every glyph is read from ":/pictures/toolbar/<name>.xpm"; a missing picture gives an
        // empty icon.
        g.button->setIcon(QIcon(QPixmap(QStringLiteral(":/pictures/toolbar/%1.xpm").arg(QLatin1String(g.picture)))));
        g.button->setIconSize(QSize(16, 16));
    }
}

std::array<TCellGrid*, 9> TMainForm::CountGrids() const
{
    // Nine grids in a fixed order, callers index by that order; FremdEinbGrid is not among them.
    return {ZetaBogenGlattGrid, ZetaBogenSegmentGrid, ZetaBogenFlachGrid, ZetaBogenFlachVertGrid, ZetaAbzweigGrid,
            ZetaRedScharfWeitGrid, ZetaRedScharfEngGrid, ZetaRedKonWeitGrid, ZetaRedKonEngGrid};
}

// ---- start -----------------------------------------------------------------

void TMainForm::FormCreate()
{
    // Number text is written and read with a decimal comma throughout
    // (platform/Numbers.h), whatever the locale of the desktop says.

    const QString folder = ProgramFolder();
    // The message texts of the value file follow this window's list.
    SetWertDateiMessageTexts([this](int index) { return MessStrHolder1->item(index); });

    // The icon and the logo are used only when their files exist; a null icon leaves the
    // application icon as it was.
    if (const QString ico = ExistingFileNoCase(folder, QStringLiteral("Main.ico")); !ico.isEmpty()) {
        const QIcon icon(ico);
        if (!icon.isNull()) qApp->setWindowIcon(icon);
    }
    if (const QString logo = ExistingFileNoCase(folder, QStringLiteral("Logo.bmp")); !logo.isEmpty())
        LogoImage->LoadFromFile(logo);

    m_helpFile = folder + QStringLiteral("Strombaurechner.hlp");
    SetApplicationHelpFile(m_helpFile);
    OpenDlg->SetInitialDir(folder);
    SaveDlg->SetInitialDir(folder);

    // False is correct here: the constructor reaches FormCreate only when OneInstance did not ask
    // this instance to end.
    SBWerteBeimStart(*FileCipher, false);
    // Read after deciphering, so the language and texts come from the plain file that the start
    // step has just written.
    ReadUserData();

    QString langs = folder;
    while (langs.size() > 1 && (langs.endsWith(QLatin1Char('/')) || langs.endsWith(QLatin1Char('\\')))) langs.chop(1);
    TranslationManager->SetLangsDir(langs);
    // Empty when the value file is missing, because ReadUserdaten has then emptied Userdaten.
    TranslationManager->SetCurrentLang(Userdaten.Sprache);

    CountSections();
    mTechnik->setVisible(true);
    N4->setVisible(true);

    SelectFirstMaterial();
}

void TMainForm::ReadUserData()
{
    ReadUserdaten(Userdaten, true);
}

void TMainForm::SBWerte_ent_und_verschluesseln(int mode)
{
    ::SBWerte_ent_und_verschluesseln(*FileCipher, mode);
}

std::vector<int> TMainForm::TreeChildCounts() const
{
    std::vector<int> counts;
    // Pre-order walk: a node's child count comes before its children's. A single top node with two
    // leaf children gives {2, 0, 0}.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        counts.push_back(item->childCount());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < TSTreeView->topLevelItemCount(); ++i) walk(TSTreeView->topLevelItem(i));
    return counts;
}

void TMainForm::CountSections()
{
    Projekt.CountSections(TreeChildCounts());
}

// ---- activation --------------------------------------------------------------

void TMainForm::FormActivate()
{
    UpdateMainCaption();
    // Run on every activation, so the grid headings follow the current texts of GridStrHolder.
    Gitter_beschriften();
    // The tabs follow the tree: an activation (also the return from a
    // message box) keeps the tab of the selected node, so that what is typed
    // next lands where the user was.
    if (QTreeWidgetItem* node = SelectedNode()) showTabOfNode(node);
    else AuslegungPageCtrl->setCurrentWidget(DatenTab);
    // The material is not reset here: an activation also follows every
    // message box, and the shown section's material has to survive it.
}

void TMainForm::SelectFirstMaterial()
{
    if (KanalartCombo->count() > 0) KanalartCombo->setCurrentIndex(0);
}

void TMainForm::Gitter_beschriften()
{
    // Headings come from texts 0 to 11 of the grid list; text 1 heads six different grids.
    auto g = [this](int i) { return GridStrHolder->item(i); };
    ZetaBogenGlattGrid->SetCells(0, 0, g(0));
    ZetaBogenGlattGrid->SetCells(0, 1, g(1));
    ZetaBogenSegmentGrid->SetCells(0, 0, g(0));
    ZetaBogenSegmentGrid->SetCells(0, 1, g(2));
    ZetaBogenSegmentGrid->SetCells(0, 2, g(3));
    for (TCellGrid* grid : {ZetaBogenFlachGrid, ZetaBogenFlachVertGrid}) {
        grid->SetCells(0, 0, g(4));
        grid->SetCells(0, 1, g(5));
        grid->SetCells(0, 2, g(1));
    }
    ZetaAbzweigGrid->SetCells(0, 0, g(6));
    for (TCellGrid* grid : {ZetaRedScharfWeitGrid, ZetaRedScharfEngGrid}) {
        grid->SetCells(0, 0, g(7));
        grid->SetCells(0, 1, g(1));
    }
    ZetaRedKonWeitGrid->SetCells(0, 0, g(8));
    ZetaRedKonEngGrid->SetCells(0, 0, g(7));
    ZetaRedKonEngGrid->SetCells(0, 1, g(1));
    FremdEinbGrid->SetCells(0, 0, g(9));
    FremdEinbGrid->SetCells(1, 0, g(10));
    FremdEinbGrid->SetCells(2, 0, g(11));
}

void TMainForm::UpdateMainCaption()
{
    const bool saved = Projekt.ProjektGespeichert;
    const bool loaded = Projekt.ProjektGeladen;
    const bool neu = Projekt.ProjektNeu;
    // A project that has a file (opened, or saved at least once) keeps its
    // name in the caption whatever changed since; only a new project not
    // saved yet, and no project, are "<unbenannt>".
    const bool hasFile = !Projekt.Projektdateiname.isEmpty();
    QString caption;
    // With a file name set, the project's names are always shown. For example, a new project never
    // saved (neu true, saved false, no file name) fails all three tests and shows item 4 followed
    // by item 13 of list 3.
    if (((saved || loaded) && !neu) || (neu && saved && !loaded) || hasFile)
        caption = MessStrHolder1->item(4) + QStringLiteral(" <") + Projekt.Projektdaten.Name1.str() + QLatin1Char('/') +
                  Projekt.Projektdaten.Projekt.str() + QLatin1Char('>');
    else
        caption = MessStrHolder1->item(4) + QLatin1Char(' ') + MessStrHolder3->item(13);
    setWindowTitle(caption);
}

bool TMainForm::event(QEvent* event)
{
    // The activation handling runs before the base class handles the event.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window and offers the tip.
    if (m_tipOffered) return;
    m_tipOffered = true;
    // poDesktopCenter centres the window on the available area of the screen it is on.
    if (property("Position").toString().compare(QLatin1String("poDesktopCenter"), Qt::CaseInsensitive) == 0 && screen()) {
        const QRect desk = screen()->availableGeometry();
        move(desk.center() - QPoint(width() / 2, height() / 2));
    }
    // The tip comes once the window itself is on the screen.
    if (TipOfDayDlg->ShowWhenFormShown())
        QMetaObject::invokeMethod(this, [this] { TipOfDayDlg->Execute(this); }, Qt::QueuedConnection);
}

// ---- closing -------------------------------------------------------------------

void TMainForm::FormCloseBtnClick()
{
    close();
}

void TMainForm::FormCloseQuery(bool& CanClose)
{
    // Only a plain No gives the unsaved project up; Yes keeps it for the
    // save.
    const int answer = AskBeforeDropping();
    // mrNone (nothing to ask) or No lets the window close; Yes or Cancel keeps it open.
    CanClose = answer == mrNone || answer == mrNo;
}

void TMainForm::FormClose()
{
    // Runs once, even if further close events arrive.
    if (m_closing) return;
    m_closing = true;
    // Enciphers the plain file before the section lists are dropped; without a plain file nothing
    // happens.
    SBWerteBeimEnde(*FileCipher);
    Projekt.Teilstrecken.clear();
    Projekt.TeilstreckenKopie.clear();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// ---- help ------------------------------------------------------------------------

void TMainForm::mHilfeClick()
{
    // Help topic 10 is the menu item's fixed topic, independent of the focused control.
    ShowHelpContext(m_helpFile, 10);
}

void TMainForm::ShowControlHelp(const QWidget* control)
{
    // A control with help context 0 opens nothing.
    const int context = HelpContextOf(control ? control : this);
    if (context != 0) ShowHelpContext(m_helpFile, context);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == ZubehoerTab) setAccessoryPictures();
    if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a while is no leaving.
        if (!TCurrencyEdit::FocusLent(static_cast<QFocusEvent*>(event)->reason())) countFieldLeft(watched);
    }
    // Every key press and mouse press anywhere in the application counts as the user acting.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) userActs();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // F1 with no modifier in this window opens the help of the control that received the key.
        // Returning true consumes the key.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && w && w->window() == this) {
            ShowControlHelp(w);
            return true;
        }
        // A window of the running command without a topic of its own; the
        // dialogs and boxes that have one answer F1 themselves.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && w && CommandHelpContext() != 0
            && HelpContextOf(w) == 0) {
            ShowHelpContext(m_helpFile, CommandHelpContext());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- tip of the day ---------------------------------------------------------------

void TMainForm::TipOfDayDlgCanShow(bool& CanShow)
{
    bool tip = false;
    // Without a value file there is no tip, and the missing-values message is shown.
    if (!ReadTip(tip, true)) {
        CanShow = false;
        return;
    }
    CanShow = tip;
    // The check box holds the inverse of the stored setting, so a stored tip of true leaves the
    // box unchecked.
    TipOfDayDlg->SetChecked(!tip);
    LoadTipTexts();
}

void TMainForm::LoadTipTexts()
{
    TipOfDayDlg->SetTitle(TipStrHld->item(0));
    TipOfDayDlg->SetHeaderText(TipStrHld->item(1));
    TipOfDayDlg->SetCheckBoxText(TipStrHld->item(2));
    TipOfDayDlg->SetButtonCloseCaption(TipStrHld->item(3));
    TipOfDayDlg->SetButtonNextCaption(TipStrHld->item(4));
    // The tips themselves live in the list only, so loading them again
    // never shows a tip twice.
    TipOfDayDlg->SetTips({TipStrHld->item(5), TipStrHld->item(6), TipStrHld->item(7), TipStrHld->item(8)});
}

void TMainForm::TipOfDayDlgAfterExecute()
{
    // Stores the inverse of the box, matching TipOfDayDlgCanShow. WriteTip shows a failed write
    // itself.
    WriteTip(!TipOfDayDlg->Checked());
}
