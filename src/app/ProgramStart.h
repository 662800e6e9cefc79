#pragma once
// The program's start up to its first window: the application's name, Qt's
// own texts in German, the program's light colours in place of the
// desktop's, the fallback font and the print preview.
#include <QApplication>

void PrepareProgramStart(QApplication& app);
