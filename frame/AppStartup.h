#ifndef APPSTARTUP_H
#define APPSTARTUP_H

#include <QtGlobal>

class DbManage;
class MainWindow;
class QTranslator;

// The application's one translator; the system settings screen reloads it
// when the language changes.
extern QTranslator g_curTranslator;

// Everything the program does after its application object exists: message
// handler, cursor, settings, language and fonts, database, keyboard, the
// hand-over to the root-file-system updater, then the main window and the
// event loop. main() makes one and runs it; tests run it on a temporary root
// without the event loop and look at what it built.
class AppStartup
{
public:
    AppStartup();
    // Destroys the main window first, then the database manager.
    ~AppStartup();
    AppStartup(const AppStartup &) = delete;
    // Before the application object exists: gives fonts the resolution of the
    // instrument's 7-inch 1024x600 panel, so that point sizes render as large
    // on a PC as on the instrument.
    static void setPanelFontResolution();
    static constexpr int kPanelDpi = 170;

    AppStartup &operator=(const AppStartup &) = delete;

    // -1 when no database could be opened (no window is made then); otherwise
    // the event loop's exit code, or 0 right before the loop when
    // `runEventLoop` is false.
    int run(bool runEventLoop = true);

    MainWindow *window() const { return m_window; }
    DbManage *database() const { return m_db; }

private:
    void setLanguageAndFont();
    void configureKeyboard();
    void handOverToUpdater();

    DbManage *m_db = nullptr;
    MainWindow *m_window = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};

#endif
