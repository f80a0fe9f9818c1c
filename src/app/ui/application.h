#pragma once
// The program's start: the windows that live for the whole run, and the event
// loop.

#include <QObject>
#include <QStringList>

#include <memory>

namespace pv {

class TAboutForm;
class TCoreForm;
class TDialogForm;
class TFormDiag;
class TFormDiagZP36500;
class TFormDiagZP6150;
class TFormFaultDiag;
class TModbusForm;
class TPDFExportForm;
class TPopupForm;

// The windows that live for the whole run, in the order the rest of the
// program expects them: main window, link, progress popup, question box, the
// four diagnosis windows, about box, report page, each in its global variable
// while it exists. The main window is built first and shown; the others,
// which nobody sees yet, are built in one go once it is on the screen, or
// earlier when the main window needs one of them first. They all go, in the
// reverse order, with this object.
//
//   TProgramWindows windows(QApplication::arguments());
//   windows.show();
//   return app.exec();
class TProgramWindows : public QObject {
    Q_OBJECT
public:
    // arguments as QCoreApplication::arguments() gives them.
    explicit TProgramWindows(const QStringList &arguments);
    ~TProgramWindows() override;

    TCoreForm &coreForm() { return *m_coreForm; }
    // Shows the main window; the other windows are built right after its
    // first exposure, once it has been drawn.
    void show();
    // Builds the windows not built yet, in their order; nothing once they are.
    void buildRest();
    bool restBuilt() const { return m_restBuilt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TCoreForm> m_coreForm;
    std::unique_ptr<TModbusForm> m_modbusForm;
    std::unique_ptr<TPopupForm> m_popupForm;
    std::unique_ptr<TDialogForm> m_dialogForm;
    std::unique_ptr<TFormDiag> m_formDiag;
    std::unique_ptr<TFormDiagZP36500> m_formDiagZP36500;
    std::unique_ptr<TFormDiagZP6150> m_formDiagZP6150;
    std::unique_ptr<TFormFaultDiag> m_formFaultDiag;
    std::unique_ptr<TAboutForm> m_aboutForm;
    std::unique_ptr<TPDFExportForm> m_pdfExportForm;
    bool m_restBuilt = false;
    bool m_building = false;
};

// Creates the windows that live for the whole run and runs the event loop.
int runApplication(int argc, char *argv[]);

} // namespace pv
