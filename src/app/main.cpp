// Program entry: the application object and the translation core, the
// start's settings (PrepareProgramStart), then the main window, the
// technical-data dialog and the project-header dialog in this order, then
// the message loop until the main window is closed.
#include "app/DruckKopfForm.h"
#include "app/GrundlagenDLG.h"
#include "app/ProgramStart.h"
#include "app/Strombau.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "support/Translation.h"
#include <memory>

namespace {

int ProgramMain(int argc, char** argv)
{
    TApplication app(argc, argv);
    TTranslationCore translationCore;
    PrepareProgramStart(app);

    std::unique_ptr<TMainForm> mainForm;
    try {
        mainForm = std::make_unique<TMainForm>();
        // Another copy of the program runs and has been asked to show itself.
        if (mainForm->OneInstance->TerminateRequested()) return 0;
        mainForm->GrundlagenForm = new TGrundlagenForm(mainForm.get());
        mainForm->DruckkopfDlg = new TDruckkopfDlg(mainForm.get());
    } catch (const std::exception& e) {
        HandleException(e);
        return 1;
    }
    mainForm->show();
    const int rc = app.exec();
    mainForm.reset();
    return rc;
}

}  // namespace

int main(int argc, char** argv)
{
    return ProgramMain(argc, argv);
}
