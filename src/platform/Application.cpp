/*
 * Every event delivery runs through a guard that catches exceptions and shows them in an error
 * box. The shown text comes from the exception itself. TApplication::notify hands each event to
 * NotifyGuarded, which wraps QApplication's own delivery in DeliverGuarded. Qt's translations and
 * the light palette are installed separately.
 */
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/ResourceStrings.h"
#include <QLibraryInfo>
#include <QTranslator>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) { return NotifyGuarded(this, receiver, event); }

QString ExceptionMessage(const std::exception& e)
{
    QString msg;
    // An Exception of the program's own type gives its Message; any other std::exception gives
    // what(), read as UTF-8.
    if (const auto* ex = dynamic_cast<const Exception*>(&e)) msg = ex->Message();
    else msg = QString::fromUtf8(e.what());
    // As the runtime does: a message whose last character sorts after '.'
    // (a letter or digit, not ".", "!" or "?") is given a full stop.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.')) msg += QLatin1Char('.');
    return msg;
}

void HandleException(const std::exception& e) { MessageDlg(ExceptionMessage(e), mtError, mbOK); }

void HandleUnknownException() { MessageDlg(LoadResString(SUnknownException) + QLatin1Char('.'), mtError, mbOK); }

bool DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        // When delivery throws, the event counts as unhandled (false) and the loop goes on.
        return deliver();
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleUnknownException();
    }
    return false;
}

bool NotifyGuarded(QApplication* app, QObject* receiver, QEvent* event)
{
    // The base notify is named explicitly because a virtual call would reach TApplication::notify
    // again and recurse.
    return DeliverGuarded([&] { return app->QApplication::notify(receiver, event); });
}

QTranslator* InstallQtTranslations(QCoreApplication* app, const QString& language)
{
    if (!app) return nullptr;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // A translator that fails to load or install is deleted at once.
        delete translator;
        return nullptr;
    }
    return translator;
}

void UseLightPalette() { QApplication::setPalette(LightPalette()); }
