// The number shown is the number used: every number field of the data tab
// and of the technical data, typed or pasted into, then left with Tab or
// a command run with the caret still in it.  What the field shows is what
// the record holds, what the calculation works with, what the project file
// keeps and opens again, and what the report prints; in the technical data,
// what the edit shows is what the value file holds.
#include "test_bericht_hilfen.h"
#include "test_eingaben_hilfen.h"
#include "test_grundlagen_hilfen.h"
#include "test_projektbefehle_hilfen.h"

#include "app/Berechnung.h"
#include "app/Eingaben.h"
#include "app/GrundlagenDLG.h"
#include "app/SBWert.h"
#include "app/Zahlfelder.h"
#include "grid/CellGrid.h"
#include "platform/Numbers.h"
#include "print/PreviewTestUtil.h"
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace projektbefehle_test;

namespace {

// How the number comes in: typed, pasted with Ctrl+V, pasted with
// "Paste" from the field's context menu, or dropped onto the field.
enum class Weg { Getippt, Tasten, Menue, Ziehen };

// Enters `text` into `e` over what it holds, the way `weg` says; `vorher`
// is typed first, and what the way brings goes in behind it.
void gebeEin(QLineEdit* e, const QString& text, Weg weg, const QString& vorher = QString())
{
    e->setFocus();
    e->selectAll();
    if (!vorher.isEmpty()) QTest::keyClicks(e, vorher);
    switch (weg) {
    case Weg::Getippt: QTest::keyClicks(e, text); break;
    case Weg::Tasten:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::Menue: PasteFromContextMenu(e, text); break;
    case Weg::Ziehen: {
        QMimeData dragged;
        dragged.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &drop);
        break;
    }
    }
}

// ---- the data tab ------------------------------------------------------------------

enum class Feld { V, L, D, H, w };
// How the typing ends: the field is left with Tab, or "Gesamtleitung
// berechnen" is clicked on the tool bar, or Ctrl+S saves, both with the
// caret still in the field.
enum class Ende { Tab, Werkzeug, StrgS };

struct Fall {
    const char* name;
    Feld feld;
    const char* eingabe;
    Weg weg;
    Ende ende;
    const char* zeigt;  // what the field shows once it is left
    const char* wert;   // the field's number, as the record, the file and the report hold it
    const char* meldung = nullptr;  // refused with this message; the field keeps what it held
    const char* vorher = nullptr;   // typed before what the way brings
};

// Round pipe 500 m³/h, 10 m, 160 mm; for the height a duct 200 mm wide;
// for the velocity a pipe without diameter.  The field of each case takes
// the typed value instead.
const Fall kFaelle[] = {
    {"Volumenstrom mit Bruchteil", Feld::V, "1500,7", Weg::Getippt, Ende::Tab, "1.501", "1501"},
    {"Volumenstrom genau halb", Feld::V, "1500,5", Weg::Getippt, Ende::StrgS, "1.501", "1501"},
    {"Volumenstrom knapp unter halb", Feld::V, "1500,49", Weg::Getippt, Ende::Werkzeug, "1.500", "1500"},
    {"Volumenstrom mit Tausenderpunkt", Feld::V, "1.234", Weg::Getippt, Ende::Werkzeug, "1.234", "1234"},
    {"Volumenstrom eingefügt", Feld::V, "2.500,6", Weg::Tasten, Ende::Tab, "2.501", "2501"},
    {"Durchmesser mit Bruchteil", Feld::D, "160,6", Weg::Getippt, Ende::Tab, "161", "161"},
    {"Durchmesser genau halb", Feld::D, "160,5", Weg::Getippt, Ende::Werkzeug, "161", "161"},
    {"Durchmesser eingefügt", Feld::D, "179,5", Weg::Tasten, Ende::StrgS, "180", "180"},
    {"Kanalhöhe genau halb", Feld::H, "99,5", Weg::Getippt, Ende::StrgS, "100", "100"},
    {"Kanalhöhe mit Bruchteil", Feld::H, "150,4", Weg::Getippt, Ende::Tab, "150", "150"},
    {"Länge drei Stellen", Feld::L, "12,345", Weg::Getippt, Ende::StrgS, "12,35", "12,35"},
    {"Länge 1,005", Feld::L, "1,005", Weg::Getippt, Ende::Tab, "1,01", "1,01"},
    {"Länge 0,285", Feld::L, "0,285", Weg::Getippt, Ende::Werkzeug, "0,29", "0,29"},
    {"Länge mit Tausenderpunkt eingefügt", Feld::L, "1,234.567", Weg::Tasten, Ende::Tab, "1.234,57", "1234,57"},
    {"Länge mit Nullen", Feld::L, "12,50", Weg::Getippt, Ende::StrgS, "12,50", "12,5"},
    {"Geschwindigkeit 4,575", Feld::w, "4,575", Weg::Getippt, Ende::Tab, "4,58", "4,58"},
    {"Geschwindigkeit eingefügt", Feld::w, "3.005", Weg::Tasten, Ende::Tab, "3,01", "3,01"},
    // Typed, pasted with keys and pasted from the context menu, a number
    // reads alike: a point before a comma groups thousands, a point alone
    // separates the decimals.
    {"Länge 1.234,5 getippt", Feld::L, "1.234,5", Weg::Getippt, Ende::Tab, "1.234,50", "1234,5"},
    {"Länge 1.234,5 eingefügt", Feld::L, "1.234,5", Weg::Tasten, Ende::Werkzeug, "1.234,50", "1234,5"},
    {"Länge 1.234,5 aus dem Kontextmenü", Feld::L, "1.234,5", Weg::Menue, Ende::StrgS, "1.234,50", "1234,5"},
    {"Länge 1.234 getippt", Feld::L, "1.234", Weg::Getippt, Ende::Werkzeug, "1,23", "1,23"},
    {"Länge 1.234 aus dem Kontextmenü", Feld::L, "1.234", Weg::Menue, Ende::Tab, "1,23", "1,23"},
    {"Volumenstrom 1.234,5 getippt", Feld::V, "1.234,5", Weg::Getippt, Ende::Tab, "1.235", "1235"},
    {"Volumenstrom 1.234,5 aus dem Kontextmenü", Feld::V, "1.234,5", Weg::Menue, Ende::Werkzeug, "1.235", "1235"},
    // A minus after the start is no number: typed it is not taken, pasted
    // it is refused with a message.
    {"Durchmesser 2-50 getippt", Feld::D, "2-50", Weg::Getippt, Ende::Tab, "250", "250"},
    {"Durchmesser 2-50 eingefügt", Feld::D, "2-50", Weg::Tasten, Ende::Tab, "160", "160",
     "'2-50' ist kein gültiger Integerwert"},
    {"Durchmesser 16-0 aus dem Kontextmenü", Feld::D, "16-0", Weg::Menue, Ende::Werkzeug, "160", "160",
     "'16-0' ist kein gültiger Integerwert"},
    {"Länge 2-5 aus dem Kontextmenü", Feld::L, "2-5", Weg::Menue, Ende::Tab, "10,00", "10",
     "'2-5' ist kein gültiger Gleitkommawert"},
    // The context menu does not end the typing: "2." and then "5" pasted
    // from the menu give 2,5.
    {"Länge: Punkt getippt, Ziffer aus dem Kontextmenü", Feld::L, "5", Weg::Menue, Ende::StrgS, "2,50", "2,5",
     nullptr, "2."},
    {"Länge: 1. getippt, Rest aus dem Kontextmenü", Feld::L, "234,5", Weg::Menue, Ende::Werkzeug, "1.234,50",
     "1234,5", nullptr, "1."},
};

class ZahlfelderTest : public ProjektBefehleTest {
protected:
    PreviewRegistration preview;
    bericht_test::Recording rec;

    void SetUp() override
    {
        ProjektBefehleTest::SetUp();
        ohneTipp();
        ASSERT_TRUE(ShowActive(form.get()));
        preview.onShow = [this](TPrintObject& po) { rec = bericht_test::Capture(po); };
    }

    TCurrencyEdit* edit(Feld f) const
    {
        switch (f) {
        case Feld::V: return form->VpVorgabeEdit;
        case Feld::L: return form->TSLaengeEdit;
        case Feld::D: return form->DNRohrEdit;
        case Feld::H: return form->KanalHoeheEdit;
        case Feld::w: return form->GeschwEdit;
        }
        return nullptr;
    }
    static ShortStr<10>& input(TTeilstrecke& r, Feld f)
    {
        switch (f) {
        case Feld::V: return r.Volumenstrom;
        case Feld::L: return r.Laenge;
        case Feld::D: return r.DNRohr;
        case Feld::H: return r.KanalHoehe;
        case Feld::w: break;
        }
        return r.Geschw;
    }
    // The place of the field in the section line of the project file.
    static int fileField(Feld f)
    {
        switch (f) {
        case Feld::V: return 5;
        case Feld::L: return 4;
        case Feld::D: return 2;
        case Feld::H: return 3;
        case Feld::w: break;
        }
        return 7;
    }
    // The report's caption of the row that prints the field.
    static QString reportLabel(Feld f)
    {
        switch (f) {
        case Feld::V: return QStringLiteral("Volumenstrom");
        case Feld::L: return QStringLiteral("Teilstreckenlänge");
        case Feld::D: return QStringLiteral("Durchmesser");
        case Feld::H: return QStringLiteral("Kanal-Höhe");
        case Feld::w: break;
        }
        return QStringLiteral("Strömungsgeschwindigkeit");
    }

    void tippe(TCurrencyEdit* e, const QString& text) { gebeEin(e, text, Weg::Getippt); }

    // Closes the open project (the question for its unsaved changes, which
    // must come when `ungespeichert`, answered No), makes a new one of `n`
    // sections with the window active, and types each given value of the
    // first section: flow, length, diameter.
    void frischesRohr(int n, const char* vp, const char* l, const char* dn, bool ungespeichert = false)
    {
        if (P().TSAnzahl > 0) {
            if (ungespeichert)
                answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert"), mrNo);
            form->mProjektschliessenClick();
        }
        answerer().verifyDone();
        neuesProjekt(n);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (vp) tippe(form->VpVorgabeEdit, QString::fromLatin1(vp));
        if (l) tippe(form->TSLaengeEdit, QString::fromLatin1(l));
        if (dn) tippe(form->DNRohrEdit, QString::fromLatin1(dn));
    }

    // Closes the open project and writes the example project with `datei`
    // written by hand as the first section's value of field `f`; returns
    // the file's path.  `original` is the example as it was delivered.
    QString beispielMit(Feld f, const char* datei, const QByteArray& original)
    {
        if (P().TSAnzahl > 0) form->mProjektschliessenClick();
        answerer().verifyDone();
        QStringList line = QString::fromLatin1("1;0;200;0;12,5;600;1;0;0;0;0;0;0;Zuluft EG").split(QLatin1Char(';'));
        line[fileField(f)] = QString::fromLatin1(datei);
        QByteArray bytes = original;
        bytes.replace("TS1=1;0;200;0;12,5;600;1;5,31;0,20;0,03;24,10;42,36;66,46;Zuluft EG;",
                      "TS1=" + line.join(QLatin1Char(';')).toLatin1() + ";");
        EXPECT_NE(bytes, original);
        const QString path = beispielDatei();
        WriteBytes(path, bytes);
        answerer().expectFileDialog(path);
        return path;
    }

    void speichernErwarten()
    {
        if (!P().Projektdateiname.isEmpty()) return;
        answerer().expectFileDialog(folder.file(QStringLiteral("zahlen.STB")));
        erwarteKopfdaten(QStringLiteral("Bauamt"), QStringLiteral("Halle"));
    }
};

TEST_F(ZahlfelderTest, WhatAFieldShowsIsWhatIsStoredCalculatedSavedAndPrinted)
{
    for (const Fall& c : kFaelle) {
        SCOPED_TRACE(c.name);
        const QString wert = QString::fromUtf8(c.wert);
        const QString zeigt = QString::fromUtf8(c.zeigt);
        QFile::remove(folder.file(QStringLiteral("zahlen.STB")));
        ASSERT_NO_FATAL_FAILURE(frischesRohr(1, nullptr, nullptr, nullptr));

        // The other inputs, typed as the user types them; the field of the
        // case comes last and keeps the caret.
        const bool kanal = c.feld == Feld::H;
        if (kanal) QTest::mouseClick(form->KanalartCB, Qt::LeftButton);
        ASSERT_EQ(form->KanalartCB->isChecked(), kanal);
        tippe(form->VpVorgabeEdit, QStringLiteral("500"));
        tippe(form->TSLaengeEdit, QStringLiteral("10"));
        if (c.feld != Feld::w) tippe(form->DNRohrEdit, kanal ? QStringLiteral("200") : QStringLiteral("160"));
        TCurrencyEdit* e = edit(c.feld);
        if (c.meldung) answerer().expectMessage(QString::fromUtf8(c.meldung));
        gebeEin(e, QString::fromUtf8(c.eingabe), c.weg, QString::fromUtf8(c.vorher));
        answerer().verifyDone();
        ASSERT_TRUE(e->hasFocus());

        switch (c.ende) {
        case Ende::Tab:
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_FALSE(e->hasFocus());
            // What the section holds now: the tree's leaving step stores it.
            EXPECT_TRUE(form->StoreCurrentSection());
            EXPECT_EQ(input(P().Section(1), c.feld).str(), wert) << "record";
            break;
        case Ende::Werkzeug:
            QTest::mouseClick(form->BerechnenGesamtBtn, Qt::LeftButton);
            EXPECT_TRUE(e->hasFocus()) << "a tool button takes no focus";
            EXPECT_TRUE(P().AlleBerechnet);
            break;
        case Ende::StrgS:
            speichernErwarten();
            taste(Qt::Key_S, Qt::ControlModifier);
            answerer().verifyDone();
            EXPECT_EQ(form->focusWidget(), e) << "the caret stays in the field";
            EXPECT_TRUE(P().ProjektGespeichert);
            break;
        }
        answerer().verifyDone();
        if (c.feld != Feld::w || c.ende == Ende::Tab) {
            EXPECT_EQ(e->text(), wert) << "field";
            EXPECT_EQ(e->DisplayText(), zeigt) << "field";
        }
        if (c.feld != Feld::w) {
            EXPECT_EQ(input(P().Section(1), c.feld).str(), wert) << "record";
        }

        // Leaving the field now changes nothing: a saved project stays saved.
        const bool gespeichert = P().ProjektGespeichert;
        const QString vorher = e->text();
        if (form->focusWidget() == e) {
            // The window active again (the offscreen platform may leave
            // the header dialog active), the caret where it was.
            form->activateWindow();
            if (QApplication::activeWindow() != form.get()) QApplication::setActiveWindow(form.get());
            if (!e->hasFocus()) e->setFocus();
            ASSERT_TRUE(e->hasFocus());
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_FALSE(e->hasFocus());
        }
        EXPECT_EQ(e->text(), vorher);
        EXPECT_EQ(P().ProjektGespeichert, gespeichert) << "leaving the field after the command";

        // The calculation works with the number shown: the same inputs put
        // straight into a record give the same results.
        QTest::mouseClick(form->BerechnenGesamtBtn, Qt::LeftButton);
        ASSERT_TRUE(P().AlleBerechnet);
        TProjekt ref;
        ref.ResizeSections(1);
        TTeilstrecke& r = ref.Section(1);
        r.Nummer = QStringLiteral("1");
        r.Materialart = QStringLiteral("0");
        r.Kanalform = IntToStr(kanal ? KanalformRechteck : KanalformRund);
        r.Volumenstrom = QStringLiteral("500");
        r.Laenge = QStringLiteral("10");
        r.DNRohr = c.feld == Feld::w ? QStringLiteral("0") : kanal ? QStringLiteral("200") : QStringLiteral("160");
        input(r, c.feld) = wert;
        CalculateSection(ref, 1, TWertDateiStand());
        const TTeilstrecke& got = P().Section(1);
        for (auto field : {&TTeilstrecke::Volumenstrom, &TTeilstrecke::Laenge, &TTeilstrecke::DNRohr,
                           &TTeilstrecke::KanalHoehe, &TTeilstrecke::Geschw, &TTeilstrecke::HydrDurchm,
                           &TTeilstrecke::Flaeche, &TTeilstrecke::DpRohr, &TTeilstrecke::DpFormstueck,
                           &TTeilstrecke::DpGesamt})
            EXPECT_EQ((got.*field).str(), (r.*field).str()) << "calculated record";
        EXPECT_EQ(FloatToStr(P().VpLeitungGes), r.Volumenstrom.str()) << "Volumenstrom gesamt";
        const QString gedruckt = input(r, c.feld).str();

        // The file keeps it, and opening the file shows it again.
        speichernErwarten();
        form->ProjektSaveBtnClick();
        answerer().verifyDone();
        const QString path = P().Projektdateiname;
        ASSERT_FALSE(path.isEmpty());
        TIniFile ini(path);
        const QStringList line = ini.ReadString(QStringLiteral("Teilstrecken"), QStringLiteral("TS1"), QString())
                                     .split(QLatin1Char(';'));
        ASSERT_GT(line.size(), 8);
        EXPECT_EQ(line.at(fileField(c.feld)), gedruckt) << "file";
        form->mProjektschliessenClick();
        answerer().expectFileDialog(path);
        form->mProjektOpenClick();
        answerer().verifyDone();
        ASSERT_EQ(P().TSAnzahl, 1);
        EXPECT_EQ(input(P().Section(1), c.feld).str(), gedruckt) << "opened again";
        EXPECT_EQ(e->text(), gedruckt) << "opened again";
        if (c.feld != Feld::w) {
            EXPECT_EQ(e->DisplayText(), zeigt) << "opened again";
        }

        // The report prints it in the field's row.
        rec = bericht_test::Recording();
        erwarteKopfdaten(QStringLiteral("Bauamt"), QStringLiteral("Halle"));
        form->mPreviewClick();
        answerer().verifyDone();
        ASSERT_FALSE(rec.pages.empty());
        EXPECT_TRUE(bericht_test::RowOf(rec.pages[0], reportLabel(c.feld)).contains(gedruckt))
            << bericht_test::RowOf(rec.pages[0], reportLabel(c.feld)).join(QLatin1Char('|')).toStdString();
    }
}

// A menu or another window that has the focus for a while is no leaving:
// the typing goes on where it stopped.  A command settles the field.
TEST_F(ZahlfelderTest, AMenuOrAnotherWindowTakingTheFocusDoesNotEndTheTyping)
{
    ASSERT_NO_FATAL_FAILURE(frischesRohr(1, "500", nullptr, "160"));
    TCurrencyEdit* e = form->TSLaengeEdit;
    tippe(e, QStringLiteral("12,"));

    // Another window comes to the front and goes again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(e->hasFocus());
    EXPECT_EQ(e->text(), QStringLiteral("12,"));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("5"));
    EXPECT_EQ(e->text(), QStringLiteral("12,5"));

    // A menu of the menu bar opened and closed without a command.
    tippe(e, QStringLiteral("7."));
    form->Berechnen1->popup(form->mapToGlobal(QPoint(10, 10)));
    ASSERT_EQ(QApplication::activePopupWidget(), form->Berechnen1);
    EXPECT_EQ(e->text(), QStringLiteral("7,"));
    form->Berechnen1->close();
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(e->hasFocus());
    EXPECT_EQ(e->text(), QStringLiteral("7,"));
    QTest::keyClicks(e, QStringLiteral("25"));

    // A command from the menu takes the field as leaving it would.
    form->Berechnen1->popup(form->mapToGlobal(QPoint(10, 10)));
    form->mAktuelleTS->trigger();
    form->Berechnen1->close();
    answerer().verifyDone();
    EXPECT_EQ(e->text(), QStringLiteral("7,25"));
    EXPECT_EQ(P().Section(1).Laenge.str(), QStringLiteral("7,25"));
    EXPECT_NE(P().Section(1).DpRohr.str(), QStringLiteral("0"));
}

// A section calculated once and then typed back to 0 is an empty section:
// the window, the record, the totals, the file and the report all say 0.
TEST_F(ZahlfelderTest, ASectionTypedBackToZeroKeepsNoOldValues)
{
    ASSERT_NO_FATAL_FAILURE(frischesRohr(2, "500", "10", "160"));
    QTest::mouseClick(form->BerechnenTSBtn, Qt::LeftButton);
    ASSERT_EQ(P().Section(1).DpRohr.str(), QStringLiteral("37,57"));
    ASSERT_EQ(form->GeschwEdit->DisplayText(), QStringLiteral("6,91"));
    // The second section carries the network.
    form->TSTreeView->setCurrentItem(form->TSTreeView->topLevelItem(1));
    tippe(form->VpVorgabeEdit, QStringLiteral("300"));
    tippe(form->TSLaengeEdit, QStringLiteral("5"));
    tippe(form->DNRohrEdit, QStringLiteral("160"));
    QTest::mouseClick(form->BerechnenTSBtn, Qt::LeftButton);
    const QString dp2 = P().Section(2).DpGesamt.str();
    form->TSTreeView->setCurrentItem(form->TSTreeView->topLevelItem(0));
    ASSERT_EQ(form->VpVorgabeEdit->text(), QStringLiteral("500"));

    tippe(form->VpVorgabeEdit, QStringLiteral("0"));
    tippe(form->TSLaengeEdit, QStringLiteral("0"));
    tippe(form->DNRohrEdit, QStringLiteral("0"));
    QTest::mouseClick(form->BerechnenGesamtBtn, Qt::LeftButton);
    ASSERT_TRUE(P().AlleBerechnet);
    for (TCurrencyEdit* e : {form->VpVorgabeEdit, form->TSLaengeEdit, form->DNRohrEdit, form->GeschwEdit,
                             form->HydrDurchmEdit, form->FlaecheEdit, form->DpRohrEdit, form->DpFormstueckEdit,
                             form->DpGesamtEdit})
        EXPECT_EQ(e->Value(), 0.0) << e->objectName().toStdString();
    const TTeilstrecke& r = P().Section(1);
    for (const ShortStr<10>* f : {&r.Volumenstrom, &r.Laenge, &r.DNRohr, &r.Geschw, &r.HydrDurchm, &r.Flaeche,
                                  &r.DpRohr, &r.DpFormstueck, &r.DpGesamt})
        EXPECT_EQ(f->str(), QStringLiteral("0"));
    EXPECT_EQ(r.Bezeichnung.str(), QStringLiteral("Teilstrecke 1"));
    // The totals are those of the second section alone.
    EXPECT_EQ(P().VpLeitungGes, 300.0);
    EXPECT_EQ(FloatToStrF(P().DpLeitungGes, ffFixed, 15, 2), dp2);
    EXPECT_EQ(form->VpLeitungGesEdit->DisplayText(), QStringLiteral("300"));

    speichernErwarten();
    taste(Qt::Key_S, Qt::ControlModifier);
    answerer().verifyDone();
    const QString path = P().Projektdateiname;
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Teilstrecken"), QStringLiteral("TS1"), QString()),
              QStringLiteral("1;0;0;0;0;0;1;0;0;0;0;0;0;Teilstrecke 1;"));

    rec = bericht_test::Recording();
    erwarteKopfdaten(QStringLiteral("Bauamt"), QStringLiteral("Halle"));
    form->mPreviewClick();
    answerer().verifyDone();
    ASSERT_FALSE(rec.pages.empty());
    const bericht_test::Page& page = rec.pages[0];
    EXPECT_EQ(bericht_test::RowOf(page, QStringLiteral("Volumenstrom")).mid(0, 3),
              (QStringList{QStringLiteral("Volumenstrom"), QStringLiteral("0"), QStringLiteral("m³/h")}));
    EXPECT_EQ(bericht_test::RowOf(page, QStringLiteral("Druckverl. Teilstr. gesamt")).value(1), QStringLiteral("0"));
    for (const char* alt : {"500", "37,57", "6,91"}) EXPECT_FALSE(page.find(QString::fromLatin1(alt))) << alt;

    form->mProjektschliessenClick();
    answerer().expectFileDialog(path);
    form->mProjektOpenClick();
    answerer().verifyDone();
    EXPECT_EQ(P().Section(1).Volumenstrom.str(), QStringLiteral("0"));
    EXPECT_EQ(P().Section(1).DpGesamt.str(), QStringLiteral("0"));
    EXPECT_EQ(P().VpLeitungGes, 300.0);
}

// ---- read from a project file ----------------------------------------------------

struct DateiFall {
    const char* name;
    Feld feld;
    const char* datei;  // the field's text in the section line of a file written elsewhere
    const char* zeigt;  // what the field shows
    const char* wert;   // what the field, the record, the calculation and the next save hold
    const char* nachTab = nullptr;  // what the field holds once left with Tab
};

// The example project's first section (round, 200 mm, 12,5 m, 600 m³/h),
// one value written by hand.  What this program writes stays as written.
const DateiFall kDateiFaelle[] = {
    {"Volumenstrom mit Bruchteil", Feld::V, "1500,7", "1.501", "1501"},
    {"Volumenstrom genau halb", Feld::V, "1500,5", "1.501", "1501"},
    {"Volumenstrom knapp unter halb", Feld::V, "1500,49", "1.500", "1500"},
    {"Volumenstrom mit führender Null", Feld::V, "0600", "600", "0600", "600"},
    {"Durchmesser mit Bruchteil", Feld::D, "160,4", "160", "160"},
    {"Durchmesser genau halb", Feld::D, "179,5", "180", "180"},
    {"Länge drei Stellen", Feld::L, "3,456", "3,46", "3,46"},
    {"Länge 1,005", Feld::L, "1,005", "1,01", "1,01"},
    {"Länge mit Endnull", Feld::L, "12,50", "12,50", "12,50", "12,5"},
    {"Volumenstrom länger als der Datensatz", Feld::V, "000000001500", "1.500", "1500"},
    {"Länge mit vielen Stellen", Feld::L, "3,4560000001", "3,46", "3,46"},
};

TEST_F(ZahlfelderTest, AValueFromAProjectFileIsTakenAsItsFieldShowsIt)
{
    const QByteArray original = ReadBytes(beispielDatei());
    for (const DateiFall& c : kDateiFaelle) {
        SCOPED_TRACE(c.name);
        const QString path = beispielMit(c.feld, c.datei, original);
        form->mProjektOpenClick();
        answerer().verifyDone();
        ASSERT_EQ(P().TSAnzahl, 2);

        const QString wert = QString::fromUtf8(c.wert);
        TCurrencyEdit* e = edit(c.feld);
        EXPECT_EQ(input(P().Section(1), c.feld).str(), wert) << "record";
        EXPECT_EQ(e->text(), wert) << "field";
        EXPECT_EQ(e->DisplayText(), QString::fromUtf8(c.zeigt)) << "field";
        EXPECT_TRUE(P().ProjektGespeichert) << "opening changes nothing";

        // Opening calculates with the numbers shown (the file's own numbers
        // give another velocity for a diameter or flow with a fraction), and
        // so does the calculation asked for.
        const QString geschw =
            ResultText(VelocityFromFlow(KanalformRund, form->VpVorgabeEdit->Value(), form->DNRohrEdit->Value(), 0));
        EXPECT_EQ(P().Section(1).Geschw.str(), geschw) << "opened";
        EXPECT_EQ(form->GeschwEdit->text(), geschw) << "opened";

        // Leaving the field tidies its text and changes nothing: the opened
        // project stays saved and calculated.
        if (c.nachTab) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_FALSE(e->hasFocus());
            EXPECT_EQ(e->text(), QString::fromUtf8(c.nachTab)) << "left";
            EXPECT_TRUE(P().ProjektGespeichert) << "left";
            EXPECT_TRUE(P().AlleBerechnet) << "left";
        }

        QTest::mouseClick(form->BerechnenGesamtBtn, Qt::LeftButton);
        answerer().verifyDone();
        ASSERT_TRUE(P().AlleBerechnet);
        EXPECT_EQ(P().Section(1).Geschw.str(), geschw);
        EXPECT_EQ(form->GeschwEdit->text(), geschw);
        EXPECT_EQ(P().Section(1).Laenge.str(), FloatToStr(form->TSLaengeEdit->Value()));

        // The next save writes what the field shows.
        form->ProjektSaveBtnClick();
        answerer().verifyDone();
        TIniFile ini(path);
        const QStringList saved = ini.ReadString(QStringLiteral("Teilstrecken"), QStringLiteral("TS1"), QString())
                                      .split(QLatin1Char(';'));
        ASSERT_GT(saved.size(), 8);
        EXPECT_EQ(saved.at(fileField(c.feld)), FloatToStr(e->Value())) << "saved";
    }
}

// A section value beyond its field's bound: one the record holds whole is
// opened and named by the calculation, one it cannot hold whole refuses the
// file; neither is ever cut.
TEST_F(ZahlfelderTest, AValueFromAProjectFileBeyondItsBoundIsRefusedNamingItsField)
{
    const struct {
        Feld feld;
        const char* datei;
        const char* meldung;
        bool geoeffnet;
    } faelle[] = {
        {Feld::V, "9999999999", "„9999999999“ im Feld „Volumenstrom“ ist zu groß", true},
        {Feld::V, "12345678901", "[Teilstrecken] TS1: Die Eingabe „12345678901“ im Feld „Volumenstrom“ ist zu groß", false},
        {Feld::L, "12345678,91", "„12345678,91“ im Feld „Teilstreckenlänge“ ist zu groß", false},
        {Feld::D, "1E16", "[Teilstrecken] TS1: Die Eingabe „1E16“ im Feld „Rohr-Durchmesser“ ist zu groß", false},
        {Feld::V, "-1E15", "„-1E15“ im Feld „Volumenstrom“ ist zu klein", false},
        {Feld::V, "1E400", "„1E400“ im Feld „Volumenstrom“ ist zu groß", false},
    };
    const QByteArray original = ReadBytes(beispielDatei());
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.datei);
        beispielMit(c.feld, c.datei, original);
        answerer().expectMessage(QString::fromUtf8(c.meldung));
        form->mProjektOpenClick();
        answerer().verifyDone();
        EXPECT_EQ(P().TSAnzahl, c.geoeffnet ? 2 : 0);
        if (c.geoeffnet) {
            EXPECT_EQ(input(P().Section(1), c.feld).str(), QString::fromLatin1(c.datei)) << "record";
            EXPECT_EQ(edit(c.feld)->DisplayText(), QString::fromLatin1(c.datei)) << "shown whole";
        }
    }
}

// ---- beyond what a field holds -----------------------------------------------------

struct Kante {
    const char* name;
    Feld feld;
    const char* eingabe;
    Weg weg;
    const char* text;     // what the field holds once left
    const char* zeigt;    // what it shows then
    const char* meldung;  // a paste is refused with it, quoting what was pasted; typed, nothing is said
};

// Round pipe 500 m³/h, 10 m, 160 mm; for the velocity a pipe without
// diameter.  No field takes a number beyond its bound or of more digits
// than it shows plainly: the keystroke that would make one is not taken,
// a paste that would is refused and the field keeps what it held.
const Kante kKanten[] = {
    {"16 Stellen getippt", Feld::V, "1000000000000000", Weg::Getippt, "100000000", "100.000.000", nullptr},
    {"23 Stellen getippt", Feld::D, "12345678901234567890123", Weg::Getippt, "123456789", "123.456.789", nullptr},
    {"mit Tausenderpunkten getippt", Feld::V, "999.999.9999", Weg::Getippt, "999999999", "999.999.999", nullptr},
    {"über der Grenze erst durch Rundung", Feld::V, "999999999,5", Weg::Getippt, "999999999", "999.999.999", nullptr},
    {"Länge zu lang für den Datensatz getippt", Feld::L, "12345678,91", Weg::Getippt, "1234567,91", "1.234.567,91",
     nullptr},
    {"Geschwindigkeit über der Grenze getippt", Feld::w, "10000000", Weg::Getippt, "1000000", "1.000.000,00", nullptr},
    {"16 Stellen eingefügt", Feld::V, "1000000000000000", Weg::Tasten, "500", "500",
     "Die Eingabe „1000000000000000“ im Feld „Volumenstrom“ ist zu groß: das Feld nimmt höchstens 999.999.999 auf."},
    {"23 Stellen aus dem Kontextmenü", Feld::D, "12345678901234567890123", Weg::Menue, "160", "160",
     "„12345678901234567890123“ im Feld „Rohr-Durchmesser“ ist zu groß"},
    {"Exponent eingefügt", Feld::V, "1E16", Weg::Tasten, "500", "500", "„1E16“ im Feld „Volumenstrom“ ist zu groß"},
    {"Ziffern jenseits jeder Gleitkommazahl eingefügt", Feld::V, "1E400", Weg::Tasten, "500", "500",
     "„1E400“ im Feld „Volumenstrom“ ist zu groß"},
    {"mit Tausenderpunkten hineingezogen", Feld::V, "1.000.000.000.000.000", Weg::Ziehen, "500", "500",
     "„1.000.000.000.000.000“ im Feld „Volumenstrom“ ist zu groß"},
    {"Länge zu lang für den Datensatz aus dem Kontextmenü", Feld::L, "12345678,91", Weg::Menue, "10", "10,00",
     "„12345678,91“ im Feld „Teilstreckenlänge“ ist zu groß: das Feld nimmt höchstens 9.999.999,99 auf."},
};

TEST_F(ZahlfelderTest, ANumberAFieldDoesNotHoldIsNotTypedAndAPasteOfItIsRefusedQuotingIt)
{
    for (const Kante& c : kKanten) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(frischesRohr(1, "500", "10", c.feld != Feld::w ? "160" : nullptr, true));
        TCurrencyEdit* e = edit(c.feld);
        if (c.meldung) answerer().expectMessage(QString::fromUtf8(c.meldung));
        gebeEin(e, QString::fromUtf8(c.eingabe), c.weg);
        answerer().verifyDone();
        QTest::keyClick(e, Qt::Key_Tab);
        ASSERT_FALSE(e->hasFocus());
        EXPECT_EQ(e->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(e->DisplayText(), QString::fromUtf8(c.zeigt));
        // The section stores what the field shows, without a word.
        EXPECT_TRUE(form->StoreCurrentSection());
        answerer().verifyDone();
        EXPECT_EQ(input(P().Section(1), c.feld).str(), QString::fromUtf8(c.text)) << "record";
    }
}

// A negative input stands alone on an otherwise empty tab: it stays as
// typed and is refused by the next command, quoting it.
TEST_F(ZahlfelderTest, ANegativeInputIsShownAsTypedAndRefusedQuotingIt)
{
    const struct {
        Feld feld;
        const char* eingabe;
        const char* zeigt;
        const char* meldung;
    } faelle[] = {
        {Feld::V, "-500", "-500", "„-500“ im Feld „Volumenstrom“ ist zu klein"},
        {Feld::L, "-3", "-3,00", "„-3“ im Feld „Teilstreckenlänge“ ist zu klein"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.eingabe);
        ASSERT_NO_FATAL_FAILURE(frischesRohr(1, nullptr, nullptr, nullptr));
        TCurrencyEdit* e = edit(c.feld);
        tippe(e, QString::fromUtf8(c.eingabe));
        QTest::keyClick(e, Qt::Key_Tab);
        ASSERT_FALSE(e->hasFocus());
        EXPECT_EQ(e->text(), QString::fromUtf8(c.eingabe));
        EXPECT_EQ(e->DisplayText(), QString::fromUtf8(c.zeigt));

        answerer().expectMessage(QString::fromUtf8(c.meldung));
        QTest::mouseClick(form->BerechnenGesamtBtn, Qt::LeftButton);
        answerer().verifyDone();
        EXPECT_FALSE(P().AlleBerechnet);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.eingabe)) << "the field keeps what was typed";
        EXPECT_TRUE(P().Section(1).Nummer.isEmpty()) << "nothing stored";

        tippe(e, QStringLiteral("0"));
        QTest::keyClick(e, Qt::Key_Tab);
        answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert"), mrNo);
        form->mProjektschliessenClick();
        answerer().verifyDone();
    }
}

// 999.999.999 m³/h through 10 mm: refused; the fields do not keep the
// results of the inputs before.
TEST_F(ZahlfelderTest, ARefusedCalculationLeavesNoResultsOfOtherInputs)
{
    ASSERT_NO_FATAL_FAILURE(frischesRohr(1, "500", "10", "210"));
    QTest::mouseClick(form->BerechnenTSBtn, Qt::LeftButton);
    answerer().verifyDone();
    ASSERT_EQ(form->HydrDurchmEdit->DisplayText(), QStringLiteral("0,21"));
    ASSERT_NE(form->DpGesamtEdit->Value(), 0.0);

    tippe(form->VpVorgabeEdit, QStringLiteral("999999999"));
    tippe(form->DNRohrEdit, QStringLiteral("10"));
    for (QWidget* command : std::initializer_list<QWidget*>{form->BerechnenTSBtn, form->BerechnenGesamtBtn}) {
        answerer().expectMessage(QStringLiteral("ist zu groß für das Feld"));
        QTest::mouseClick(command, Qt::LeftButton);
        answerer().verifyDone();
        for (TCurrencyEdit* f : {form->GeschwEdit, form->HydrDurchmEdit, form->FlaecheEdit, form->DpRohrEdit,
                                 form->DpFormstueckEdit, form->DpGesamtEdit})
            EXPECT_EQ(f->text(), QStringLiteral("0")) << f->objectName().toStdString();
        const TTeilstrecke& r = P().Section(1);
        EXPECT_EQ(r.Volumenstrom.str(), QStringLiteral("999999999"));
        for (const ShortStr<10>* f : {&r.Geschw, &r.HydrDurchm, &r.Flaeche, &r.DpRohr, &r.DpFormstueck, &r.DpGesamt})
            EXPECT_EQ(f->str(), QStringLiteral("0"));
    }
}

// The table and the forms agree: each field's display format shows the
// decimals the table gives it, the field knows its bound, and the bounds
// fit the text the record or the value file keeps.
TEST_F(ZahlfelderTest, EveryNumberFieldOfTheFormsFollowsItsRule)
{
    TGrundlagenForm technik;
    int gefunden = 0;
    for (const TZahlfeld& f : Zahlfelder()) {
        SCOPED_TRACE(f.control);
        auto* e = form->findChild<TCurrencyEdit*>(QLatin1String(f.control));
        if (!e) e = technik.findChild<TCurrencyEdit*>(QLatin1String(f.control));
        ASSERT_TRUE(e);
        EXPECT_EQ(FormatDecimals(e->DisplayFormat()), f.stellen);
        EXPECT_EQ(e->ShownDecimals(), f.stellen);
        EXPECT_EQ(e->MaxValue(), f.max);
        EXPECT_EQ(ZahlfeldWert(f, f.max), f.max) << "a bound the field shows";
        if (f.breite > 0) {
            EXPECT_LE(FloatToStr(f.max).size(), f.breite);
            EXPECT_LE(FloatToStr(f.min).size(), f.breite);
        }
        ++gefunden;
    }
    EXPECT_EQ(gefunden, 20);
}

// ---- the technical data ---------------------------------------------------------

// How the typing ends in the dialog: Tab; Alt+S; Escape with the close
// question answered Yes, which saves with the caret still in the edit.
enum class DlgEnde { Tab, AltS, EscJa };

struct TechFall {
    const char* name;
    const char* key;      // technical key: one of the seven edits, or a zeta cell
    const char* eingabe;
    Weg weg;
    DlgEnde ende;
    const char* zeigt;    // what the edit or cell shows once left (and after opening again)
    const char* datei;    // what SBWert.Dat holds; null: refused, the file keeps its value
    const char* vorher = nullptr;  // typed before what the way brings
};

const TechFall kTechFaelle[] = {
    {"drei Stellen", "EBlech", "0,015", Weg::Getippt, DlgEnde::Tab, "0,015", "0,015"},
    {"führende Null, Frage mit Ja", "EtaVentilator", "00,65", Weg::Getippt, DlgEnde::EscJa, "0,65", "0,65"},
    {"Endnull, Frage mit Ja", "EFlex", "1,50", Weg::Getippt, DlgEnde::EscJa, "1,50", "1,5"},
    {"Exponent eingefügt", "EHolz", "1E-5", Weg::Tasten, DlgEnde::AltS, "0,00", "0"},
    {"Punkt eingefügt", "EBeton", "2.5", Weg::Tasten, DlgEnde::Tab, "2,50", "2,5"},
    {"Tausenderpunkt getippt", "EFaserzement", "1.25", Weg::Getippt, DlgEnde::EscJa, "1,25", "1,25"},
    {"zu lang", "EEGemauert", "0,1234", Weg::Getippt, DlgEnde::AltS, nullptr, nullptr},
    {"Zetazelle mit Nullen", "ZBog1", "0,21000", Weg::Getippt, DlgEnde::AltS, "0,21", "0,21"},
    {"Zetazelle eingefügt", "ZAbzw902", "1.5", Weg::Tasten, DlgEnde::Tab, "1,5", "1,5"},
    // Pasted as typed: a point before a comma groups thousands.
    {"Punkt vor Komma aus dem Kontextmenü", "EBeton", "1.0,5", Weg::Menue, DlgEnde::AltS, "10,50", "10,5"},
    // The context menu does not end the typing.
    {"Punkt getippt, Ziffer aus dem Kontextmenü", "EBlech", "5", Weg::Menue, DlgEnde::Tab, "2,50", "2,5", "2."},
};

class ZahlfelderTechnikTest : public grundlagen_test::GrundlagenDialogTest {
protected:
    // Shows the dialog; what `body` leaves open is closed with "Schließen".
    void openAndClose(const std::function<void(TGrundlagenForm*)>& body)
    {
        open([&](TGrundlagenForm* d) {
            body(d);
            if (d->isVisible()) d->CloseBtn->click();
        });
    }
    QString dateiWert(const QString& key) const
    {
        TTechnikDaten daten;
        EXPECT_TRUE(ReadTechnikdaten(daten));
        for (int i = 0; i < daten.Count(); ++i)
            if (daten.Key(i).compare(key, Qt::CaseInsensitive) == 0) return daten.Value(i);
        return QStringLiteral("<fehlt>");
    }
    static QString shown(TGrundlagenForm* d, const QString& key)
    {
        const TGrundlagenForm::TFeld f = d->FeldVon(key);
        return f.edit ? f.edit->DisplayText() : f.grid->Cells(f.col, f.row);
    }
    // Opens the editor of the cell of `f` on its page, as F2 does; nullptr
    // when it does not open.
    static QLineEdit* zellenEditor(TGrundlagenForm* d, const TGrundlagenForm::TFeld& f)
    {
        d->VorgabenPageControl->setCurrentWidget(f.grid->parentWidget());
        f.grid->setFocus();
        QApplication::processEvents();
        f.grid->SetCol(f.col);
        f.grid->SetRow(f.row);
        QTest::keyClick(f.grid, Qt::Key_F2);
        return f.grid->EditorVisible() ? qobject_cast<QLineEdit*>(f.grid->InplaceEditor()) : nullptr;
    }
};

TEST_F(ZahlfelderTechnikTest, WhatAnEditOrCellShowsIsWhatTheValueFileHolds)
{
    for (const TechFall& c : kTechFaelle) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.key);
        const QString before = dateiWert(key);
        openAndClose([&](TGrundlagenForm* d) {
            const TGrundlagenForm::TFeld f = d->FeldVon(key);
            ASSERT_TRUE(f.edit || f.grid);
            const QString shownBefore = shown(d, key);
            QWidget* target = nullptr;
            if (f.edit) {
                d->VorgabenPageControl->setCurrentWidget(d->VorgabenTab);
                f.edit->setFocus();
                f.edit->selectAll();
                target = f.edit;
            } else {
                QLineEdit* editor = zellenEditor(d, f);
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                target = editor;
            }
            gebeEin(qobject_cast<QLineEdit*>(target), QString::fromLatin1(c.eingabe), c.weg, QString::fromLatin1(c.vorher));
            ASSERT_TRUE(target->hasFocus());
            if (!c.datei) answerer().expectMessage(QString::fromLatin1(c.eingabe));
            switch (c.ende) {
            case DlgEnde::Tab:
                QTest::keyClick(target, f.grid ? Qt::Key_Return : Qt::Key_Tab);
                QApplication::processEvents();
                d->SaveBtn->click();
                break;
            case DlgEnde::AltS:
                QTest::keyClick(target, Qt::Key_S, Qt::AltModifier);
                for (int i = 0; i < 100 && d->SaveBtn->isEnabled(); ++i) QTest::qWait(10);
                break;
            case DlgEnde::EscJa:
                answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!"), mrYes);
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            }
            answerer().verifyDone();
            if (!c.datei) {
                EXPECT_EQ(shown(d, key), shownBefore) << "refused: the value before comes back";
                answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!"), mrNo);
                d->CloseBtn->click();
                return;
            }
            if (d->isVisible()) {
                EXPECT_FALSE(d->SaveBtn->isEnabled());
                EXPECT_EQ(shown(d, key), QString::fromLatin1(c.zeigt));
                // Leaving after the save is no change.
                if (f.edit && f.edit->hasFocus()) QTest::keyClick(f.edit, Qt::Key_Tab);
                EXPECT_FALSE(d->SaveBtn->isEnabled()) << "leaving after the save";
            }
        });
        EXPECT_EQ(dateiWert(key), c.datei ? QString::fromLatin1(c.datei) : before) << "SBWert.Dat";
        // Opened again, the dialog shows what the file holds.
        if (c.zeigt)
            openAndClose([&](TGrundlagenForm* d) { EXPECT_EQ(shown(d, key), QString::fromLatin1(c.zeigt)) << "opened again"; });
    }
}

// A value written into the value file by hand: the whole number read,
// rounded to four decimals on its decimal text, is what the edit or the
// cell shows and what the calculation uses (the roughness of the edit's
// material, the zeta value a section's record copies of the cell's key).
// The edit or cell nobody touched blocks neither leaving it nor saving:
// the file keeps its own writing.
TEST_F(ZahlfelderTechnikTest, AValueFromTheValueFileIsShownAsTheCalculationUsesIt)
{
    struct WertFall {
        const char* key;
        const char* material;  // the edit's material in the calculation; null: a zeta cell
        const char* datei;
        const char* zeigt;
        const char* genutzt;
    };
    const WertFall faelle[] = {
        {"EBlech", "0", "5E-5", "0,0001", "0,0001"},
        {"EHolz", "3", "2E-4", "0,0002", "0,0002"},
        {"EBeton", "4", "0,015", "0,015", "0,015"},
        {"EFlex", "1", "1E-1", "0,10", "0,1"},
        // Longer than five characters: read whole, never cut.
        {"EBlech", "0", "0,00005", "0,0001", "0,0001"},
        {"EFaserzement", "2", "0,0015", "0,0015", "0,0015"},
        {"EHolz", "3", "0,12345", "0,1235", "0,1235"},
        {"ZBog1", nullptr, "0,0015", "0,0015", "0,0015"},
        {"ZBog2", nullptr, "0,00005", "0,0001", "0,0001"},
        {"ZAbzw902", nullptr, "5E-5", "0,0001", "0,0001"},
        {"ZSeg3_1", nullptr, "0,123456789012", "0,1235", "0,1235"},
        {"ZRedErwK7", nullptr, "0000000000001,5", "1,5", "1,5"},
        // As the program and the shipped file write them: as they stand.
        {"ZBog3", nullptr, "00,65", "00,65", "00,65"},
        {"ZFlachH3", nullptr, "0,20", "0,20", "0,20"},
    };
    for (const WertFall& c : faelle) {
        SCOPED_TRACE(c.datei);
        const QString key = QString::fromLatin1(c.key);
        QString section;
        for (const TWertSektion& s : TechnischeSektionen())
            if (s.keys.contains(key)) section = s.name;
        ASSERT_FALSE(section.isEmpty());
        folder.setValue(section, key, QString::fromLatin1(c.datei));
        openAndClose([&](TGrundlagenForm* d) {
            const TGrundlagenForm::TFeld f = d->FeldVon(key);
            ASSERT_TRUE(f.edit || f.grid);
            EXPECT_EQ(shown(d, key), QString::fromLatin1(c.zeigt));
            if (f.edit) {
                d->VorgabenPageControl->setCurrentWidget(d->VorgabenTab);
                f.edit->setFocus();
                QTest::keyClick(f.edit, Qt::Key_Tab);  // no message
                EXPECT_FALSE(f.edit->hasFocus());
                f.edit->setFocus();
            } else {
                // The cell's editor opened and closed again: no message.
                QLineEdit* editor = zellenEditor(d, f);
                ASSERT_NE(editor, nullptr);
                QTest::keyClick(editor, Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(shown(d, key), QString::fromLatin1(c.zeigt));
            }
            EXPECT_TRUE(d->SaveBtnClick()) << "saving with the untouched value";
            answerer().verifyDone();
        });
        EXPECT_EQ(dateiWert(key), QString::fromLatin1(c.datei)) << "SBWert.Dat keeps its writing";
        if (c.material) {
            EXPECT_EQ(FloatToStr(RoughnessByMaterial(QString::fromLatin1(c.material), TWertDateiStand())),
                      QString::fromLatin1(c.genutzt));
            continue;
        }
        // A section stored with the value file copies the zeta as its cell shows it.
        int slot = 0;
        for (const TSlotInfo& s : SlotTable())
            if (key == QLatin1String(s.key)) slot = s.slot;
        ASSERT_GT(slot, 0);
        TProjekt projekt;
        ASSERT_TRUE(eingaben_test::StoreRound(projekt, eingaben_test::roundPipe("500", "10", "160", "0"),
                                              TWertDateiStand()));
        EXPECT_EQ(projekt.Section(1).Einbauten(slot).Zeta.str(), QString::fromLatin1(c.genutzt));
    }
}

// A technical value beyond its edit's bounds is no number the edit takes:
// the dialog names it on opening and shows 0, the calculation refuses it.
TEST_F(ZahlfelderTechnikTest, AValueFromTheValueFileBeyondItsBoundIsNamedAndRefused)
{
    for (const char* datei : {"123456", "1E20", "-10000"}) {
        SCOPED_TRACE(datei);
        folder.setValue(QStringLiteral("Material"), QStringLiteral("EHolz"), QString::fromLatin1(datei));
        open(
            [&](TGrundlagenForm* d) {
                EXPECT_EQ(d->FeldVon(QStringLiteral("EHolz")).edit->DisplayText(), QStringLiteral("0,00"));
                d->CloseBtn->click();
            },
            {QStringLiteral("EHolz = \"%1\"").arg(QString::fromLatin1(datei))});
        try {
            RoughnessByMaterial(QStringLiteral("3"), TWertDateiStand());
            ADD_FAILURE() << "not refused";
        } catch (const ECalcError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("„EHolz“"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("liegt nicht zwischen -9.999 und 99.999")))
                << e.Message().toStdString();
        }
    }
}

// An edit of the technical data takes no number beyond its bound either:
// the keystroke is not taken, a paste is refused naming the edit.
TEST_F(ZahlfelderTechnikTest, ANumberBeyondAnEditsBoundIsNotTypedAndAPasteOfItIsRefused)
{
    openAndClose([&](TGrundlagenForm* d) {
        TCurrencyEdit* e = d->BlechGefalztEdit;
        d->VorgabenPageControl->setCurrentWidget(d->VorgabenTab);
        gebeEin(e, QStringLiteral("123456"), Weg::Getippt);
        EXPECT_EQ(e->text(), QStringLiteral("12345"));
        answerer().expectMessage(
            QStringLiteral("Die Eingabe „999999“ im Feld „Blechkanäle gefalzt“ ist zu groß: das Feld nimmt höchstens 99.999 auf."));
        gebeEin(e, QStringLiteral("999999"), Weg::Tasten);
        answerer().verifyDone();
        EXPECT_EQ(e->text(), QStringLiteral("12345"));
        answerer().expectMessage(QStringLiteral("Die Änderungen wurden noch nicht gespeichert!!"), mrNo);
        d->CloseBtn->click();
    });
}

// The shipped value file: every cell shows its text as it stands, and a
// save of the untouched dialog writes the file as it was.
TEST_F(ZahlfelderTechnikTest, TheShippedValueFileShowsAndSavesAsItStands)
{
    const QByteArray before = ReadBytes(folder.file(QStringLiteral("SBWert.Dat")));
    openAndClose([&](TGrundlagenForm* d) {
        for (const TWertSektion& s : TechnischeSektionen())
            for (const QString& key : s.keys)
                if (d->FeldVon(key).grid) {
                    EXPECT_EQ(shown(d, key), dateiWert(key)) << key.toStdString();
                }
        EXPECT_TRUE(d->SaveBtnClick());
        answerer().verifyDone();
    });
    EXPECT_EQ(ReadBytes(folder.file(QStringLiteral("SBWert.Dat"))), before);
}

}  // namespace
