#include "app/ProgramStart.h"
#include "platform/Application.h"
#include "print/PreviewForm.h"
#include <QFont>

void PrepareProgramStart(QApplication& app)
{
    app.setApplicationName(QStringLiteral("Strombaurechner"));
    // Qt's own dialogs (file and print dialogs, button captions) in German.
    InstallQtTranslations(&app);
    // The forms' colours hold on a dark desktop as on a light one.
    UseLightPalette();
    // Every form names its face; this is only the fallback of the desktop.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    // "Druckvorschau" shows the recorded pages in the preview window.
    RegisterPreviewForm();
}
