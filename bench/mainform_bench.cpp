// The main commands through the real main window, offscreen, every question
// answered by the scripted answerer of the tests: start, a new project of
// 1,000 sections, opening a 1,000-section project file, calculating all of
// it, moving through the tree, saving, inserting and deleting a section, and
// the peak resident memory.
//
// Each figure is printed with its target and, where one exists, a baseline
// measured in the same process (the bare window, or the same command's work
// without the window) and the ratio.  A figure over its target prints "SLOW"
// and the benchmark exits with 2.
#include "app/Berechnung.h"
#include "app/DruckKopfForm.h"
#include "app/ProjektDatei.h"
#include "app/SBWert.h"
#include "app/Strombau.h"
#include "common/TestSupport.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "support/Translation.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kSections = 1000;

double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall time, and the processor time of this thread, which on a shared
// machine shows the work without the waiting for a processor.
class Watch {
public:
    void start()
    {
        m_cpu = cpuNow();
        m_wall.start();
    }
    void restart() { start(); }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return cpuNow() - m_cpu; }

private:
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

double msSince(const Watch& t) { return t.wallMs(); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Lets the window paint what it shows now.
void settle() { QCoreApplication::processEvents(); }

bool g_slow = false;

// The value file read once: what the calculation needs when nothing else
// is measured with it.
class ValueTable : public IValueSource {
public:
    explicit ValueTable(const QString& path) : m_ini(path) {}
    bool Available() const override { return true; }
    QString ReadValue(const QString& section, const QString& key) const override
    {
        return m_ini.ReadString(section, key, QString());
    }

private:
    TIniFile m_ini;
};

void report(const char* what, double ms, double cpu, double targetMs, double baselineMs = -1,
            const char* baselineName = nullptr)
{
    const bool slow = ms >= targetMs;
    g_slow = g_slow || slow;
    std::printf("%-34s %9.2f ms  (target < %6.1f ms)", what, ms, targetMs);
    if (baselineMs > 0) std::printf("  baseline %8.2f ms (%s), ratio %5.2f", baselineMs, baselineName, ms / baselineMs);
    std::printf("  %s  [cpu %.2f ms]\n", slow ? "SLOW" : "ok", cpu);
}

// A valid section: five fittings and a further component, round or
// rectangular by turns.
void fillProject(TProjektInhalt& p)
{
    p.Projektdaten.Name1 = "Bauamt";
    p.Projektdaten.Projekt = "Großprojekt";
    p.TSAnzahl = kSections;
    p.Teilstrecken.assign(kSections + 1, GeleerteTeilstrecke());
    for (int n = 1; n <= kSections; ++n) {
        TTeilstrecke& t = p.Teilstrecken[size_t(n)];
        t.Nummer = QString::number(n);
        t.Bezeichnung = QStringLiteral("Strecke %1").arg(n);
        t.Materialart = "0";
        t.Laenge = "12,5";
        t.Volumenstrom = QString::number(300 + n % 700);
        if (n % 2) {
            t.Kanalform = "1";
            t.DNRohr = "200";
        } else {
            t.Kanalform = "2";
            t.DNRohr = "300";
            t.KanalHoehe = "200";
        }
        const int kSlots[] = {3, 31, 52, 88, 95};
        for (int slot : kSlots)
            t.Einbauten(slot) = {QString::number(SlotInfo(slot).code), "0,21", QString::number(1 + n % 3)};
        t.FremdEinbauten(1) = {"Brandschutzklappe", "15", "1"};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program starts: the translation core and Qt's German texts
    // come with the application object, before the main window.
    QElapsedTimer coreTimer;
    coreTimer.start();
    TTranslationCore translationCore;
    InstallQtTranslations(&app);
    const double coreMs = double(coreTimer.nsecsElapsed()) / 1e6;
    UseLightPalette();
    app.setFont(QFont(QStringLiteral("Arial"), 8));
    ScriptedAnswerer& answerer = ScriptedAnswerer::instance();
    SetDialogAnswerer(&answerer);

    TempProgramFolder folder;
    if (!folder.installValueFile()) {
        std::fprintf(stderr, "no value file\n");
        return 1;
    }

    // The platform's own first-window cost is paid by neither figure.
    {
        QWidget warm;
        warm.show();
        settle();
    }

    // ---- start ----------------------------------------------------------------
    Watch t;
    double bareMs = 0;
    {
        t.start();
        QMainWindow bare;
        bare.show();
        bare.grab();
        bareMs = msSince(t);
        settle();
    }
    t.restart();
    auto form = std::make_unique<TMainForm>();
    form->DruckkopfDlg = new TDruckkopfDlg(form.get());
    const double constructMs = msSince(t);
    form->show();
    form->grab();
    const double startMs = msSince(t);
    const double startCpu = t.cpuMs();
    // The tip of the day follows once the window stands.
    answerer.expectForm([](QWidget*) { return mrCancel; });
    settle();
    answerer.verifyDone();

    // ---- new project ------------------------------------------------------------
    answerer.expectInput(QString(), QString::number(kSections));
    t.restart();
    form->ProjektNewBtnClick();
    settle();
    const double newMs = msSince(t);
    const double newCpu = t.cpuMs();
    answerer.verifyDone();
    if (form->TSTreeView->topLevelItemCount() != kSections) {
        std::fprintf(stderr, "new project has %d sections\n", form->TSTreeView->topLevelItemCount());
        return 1;
    }
    TProjekt leer;
    t.restart();
    leer.StartNewProject(kSections);
    const double newBaseMs = msSince(t);

    // ---- open ----------------------------------------------------------------
    const QString path = folder.file(QStringLiteral("gross.stb"));
    {
        TProjektInhalt p;
        fillProject(p);
        WriteProjectFile(path, p);
    }
    // The open project's work without the window: reading and calculating
    // (the value file read once).  Medians of three runs.
    double openBaseMs = 0, calcBaseMs = 0;
    {
        const ValueTable werte(folder.file(QStringLiteral("SBWert.Dat")));
        std::vector<double> open, calc;
        for (int i = 0; i < 3; ++i) {
            t.restart();
            TProjektInhalt inhalt = ReadProjectFile(path);
            TProjekt neu;
            neu.Projektdaten = inhalt.Projektdaten;
            neu.Teilstrecken = std::move(inhalt.Teilstrecken);
            neu.TSAnzahl = inhalt.TSAnzahl;
            TSectionInputs shown;
            if (!CalculateAllSectionsCommand(neu, shown, 0, werte)) {
                std::fprintf(stderr, "the project does not calculate\n");
                return 1;
            }
            open.push_back(msSince(t));
            t.restart();
            CalculateAllSectionsCommand(neu, shown, 0, werte);
            calc.push_back(msSince(t));
        }
        openBaseMs = median(open);
        calcBaseMs = median(calc);
    }
    answerer.expectMessage(QStringLiteral("nicht gespeichert"), mrNo);
    answerer.expectFileDialog(path);
    t.restart();
    form->OpenProject();
    settle();
    const double openMs = msSince(t);
    const double openCpu = t.cpuMs();
    answerer.verifyDone();
    if (form->Projekt.TSAnzahl != kSections || form->TSTreeView->topLevelItemCount() != kSections ||
        !form->Projekt.ProjektGeladen) {
        std::fprintf(stderr, "the project did not open\n");
        return 1;
    }

    // ---- calculate all ----------------------------------------------------------
    std::vector<double> calc, calcCpu;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        form->mAlleTSClick();
        settle();
        calc.push_back(msSince(t));
        calcCpu.push_back(t.cpuMs());
    }
    answerer.verifyDone();
    if (!form->Projekt.AlleBerechnet) {
        std::fprintf(stderr, "calculate all failed\n");
        return 1;
    }
    const double calcMs = median(calc);

    // ---- tree steps -----------------------------------------------------------------
    std::vector<double> steps, stepsCpu;
    for (int k = 1; k < 200; ++k) {
        QTreeWidgetItem* next = form->TSTreeView->topLevelItem(k);
        t.restart();
        form->TSTreeView->setCurrentItem(next);
        settle();
        steps.push_back(msSince(t));
        stepsCpu.push_back(t.cpuMs());
        if (form->TSTreeView->currentItem() != next) {
            std::fprintf(stderr, "the tree refused step %d\n", k);
            return 1;
        }
    }
    answerer.verifyDone();
    const double stepMs = median(steps);

    // ---- save -----------------------------------------------------------------------
    double saveBaseMs = 0;
    {
        const QString other = folder.file(QStringLiteral("vergleich.stb"));
        QFile::copy(path, other);
        std::vector<double> save;
        for (int i = 0; i < 3; ++i) {
            t.restart();
            WriteProjectFile(other, form->Projekt);
            save.push_back(msSince(t));
            QFile::remove(other);  // each run writes the file anew, as the window's save does
            QFile::copy(path, other);
        }
        saveBaseMs = median(save);
    }
    std::vector<double> saves, savesCpu;
    for (int i = 0; i < 3; ++i) {
        // A changed header, so that every save writes the file.
        form->Projekt.Projektdaten.Name1 = QStringLiteral("Bauamt %1").arg(i);
        form->Projekt.ProjektGespeichert = false;
        t.restart();
        const bool ok = form->SaveProject(false);
        settle();
        saves.push_back(msSince(t));
        savesCpu.push_back(t.cpuMs());
        if (!ok) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
    }
    answerer.verifyDone();
    const double saveMs = median(saves);

    // ---- insert and delete a section ---------------------------------------------------
    std::vector<double> inserts, insertsCpu, deletes, deletesCpu;
    for (int i = 0; i < 3; ++i) {
        form->TSTreeView->setCurrentItem(form->TSTreeView->topLevelItem(kSections / 2));
        settle();
        t.restart();
        form->mTSInsertClick();
        settle();
        inserts.push_back(msSince(t));
        insertsCpu.push_back(t.cpuMs());
        // The new, empty section is the one after the selected node.
        form->TSTreeView->setCurrentItem(form->TSTreeView->topLevelItem(kSections / 2 + 1));
        settle();
        answerer.expectMessage(QStringLiteral("wirklich löschen"), mrYes);
        t.restart();
        form->mTSDeleteClick();
        settle();
        deletes.push_back(msSince(t));
        deletesCpu.push_back(t.cpuMs());
    }
    answerer.verifyDone();
    if (form->Projekt.TSAnzahl != kSections || form->TSTreeView->topLevelItemCount() != kSections) {
        std::fprintf(stderr, "insert and delete did not give back %d sections\n", kSections);
        return 1;
    }

    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    const double peakMb = double(ru.ru_maxrss) / 1024.0;

    std::printf("mainform_bench: the real main window, offscreen, %d sections\n", kSections);
    const bool startSlow = startMs > bareMs * 1.3 && startMs - bareMs >= 60;
    g_slow = g_slow || startSlow;
    std::printf("%-34s %9.2f ms  (target < 1,3 x or < +60 ms)  baseline %8.2f ms (bare QMainWindow), ratio %5.2f  %s"
                "  [cpu %.2f ms]\n",
                "start (construct and show)", startMs, bareMs, startMs / bareMs, startSlow ? "SLOW" : "ok", startCpu);
    std::printf("%-34s %9.2f ms  (constructing), %.2f ms (showing); before it the translation core %.2f ms\n",
                "  of which", constructMs, startMs - constructMs, coreMs);
    report("new project, 1000 sections", newMs, newCpu, 150, newBaseMs, "records only");
    report("open 1000-section project", openMs, openCpu, 200, openBaseMs, "read and calculate");
    report("calculate all", calcMs, median(calcCpu), 100, calcBaseMs, "calculation only");
    report("tree step (store and show)", stepMs, median(stepsCpu), 5);
    report("save", saveMs, median(savesCpu), 50, saveBaseMs, "file write only");
    report("insert a section", median(inserts), median(insertsCpu), 150);
    report("delete a section (and calculate)", median(deletes), median(deletesCpu), 250);
    const bool memSlow = peakMb >= 150;
    g_slow = g_slow || memSlow;
    std::printf("%-34s %9.1f MB  (target < 150 MB)  %s\n", "peak resident memory", peakMb, memSlow ? "SLOW" : "ok");

    // The project stays unsaved-free, so closing asks nothing.
    form->Projekt.ProjektGespeichert = true;
    form.reset();
    // A question the script did not expect (or one it expected in vain)
    // makes the figures worthless.
    if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) {
        std::fprintf(stderr, "the window asked other questions than expected\n");
        return 1;
    }
    return g_slow ? 2 : 0;
}
