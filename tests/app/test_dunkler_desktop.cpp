// A dark desktop scheme before the program starts: the start (the steps
// main takes before the first window) gives the application its own light
// colours, so the texts that the forms set on
// their own light or coloured backgrounds (the tip of the day in its white
// box, the tree's blue labels) stand out as designed.
#include "test_projektbefehle_hilfen.h"

#include "app/ProgramStart.h"
#include "platform/TipOfDay.h"
#include <QLabel>
#include <QTranslator>
#include <map>

using namespace projektbefehle_test;

namespace {

// Pixels of `w` (of `part` of it) that stand out from its background (its
// most frequent colour) by more than half the grey scale: the text that can
// be read.
int Legible(QWidget* w, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    const QImage img = w->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++counts[img.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) {
            most = n;
            background = rgb;
        }
    int legible = 0;
    for (const auto& [rgb, n] : counts)
        if (std::abs(qGray(rgb) - qGray(background)) > 128) legible += n;
    return legible;
}

// The program's start on the tests' application for the life of the
// object; then the name, the font and Qt's translations the other tests
// run with come back.
class ProgramStarted {
public:
    ProgramStarted() { PrepareProgramStart(*qApp); }
    ~ProgramStarted()
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
            if (!m_translators.contains(t)) delete t;
        QApplication::setFont(m_font);
        QCoreApplication::setApplicationName(m_name);
    }
    ProgramStarted(const ProgramStarted&) = delete;
    ProgramStarted& operator=(const ProgramStarted&) = delete;

private:
    const QString m_name = QCoreApplication::applicationName();
    const QFont m_font = QApplication::font();
    const QList<QTranslator*> m_translators = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
};

class DunklerDesktopTest : public ProjektBefehleTest {};

}  // namespace

TEST_F(DunklerDesktopTest, TextsOnTheFormsOwnColoursStayLegible)
{
    const DarkDesktop dark;
    const ProgramStarted started;
    form = std::make_unique<TMainForm>();
    form->DruckkopfDlg = new TDruckkopfDlg(form.get());
    form->resize(900, 600);
    // The tip of the day comes up with the window.
    int tipText = -1;
    answerer().expectForm([&](QWidget* w) {
        w->show();
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("TipLabel"))) tipText = Legible(label);
        return int(mrCancel);
    });
    form->show();
    QApplication::processEvents();
    answerer().verifyDone();
    neuesProjekt(2);
    QApplication::processEvents();

    const struct {
        const char* what;
        int legible;
    } shown[] = {
        {"tip of the day", tipText},
        // A label of the second section, which is not selected.
        {"tree", Legible(form->TSTreeView->viewport(),
                         form->TSTreeView->visualItemRect(form->TSTreeView->topLevelItem(1)->child(0)))},
    };
    for (const auto& s : shown) EXPECT_GT(s.legible, 5) << s.what;
}
