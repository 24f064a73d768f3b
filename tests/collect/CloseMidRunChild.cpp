#include "CloseMidRunChild.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "SourcePages.h"
#include "app/MainWindow.h"
#include "app/ProgramStart.h"
#include "blog/BlogSession.h"
#include "collect/CollectHandlers.h"
#include "text/Cp936.h"

namespace collecttest {

int RunCloseMidRunChild(int argc, char** argv) {
    if (argc < 5) std::_Exit(2);
    // Process-wide, as in the program: it outlives the window and is never destroyed.
    auto* session = new blog::BlogSession();
    session->SetSiteAddress(argv[3]);

    app::MainWindow window{form::NobodyToAsk()};
    form::ControlModel& model = window.Model();
    collect::InstallCollectHandlers(model, *session);
    window.show();

    auto type = [&model](form::ControlName box, std::string_view utf8) {
        model.SetText(box, text::Utf8ToCp936(utf8));
    };
    const std::string listAddress = argv[4];
    type("编辑框9", listAddress);
    type("编辑框8", kTitlePattern);
    type("编辑框12", kAddressPattern);
    type("编辑框1", kTitleLeft);
    type("编辑框2", kTitleRight);
    type("编辑框3", kContentLeft);
    type("编辑框4", kContentRight);
    model.SetChecked("选择框2", true);
    type("编辑框14", listAddress.substr(0, listAddress.rfind('/')));
    // A time the blog takes, or nothing is sent.
    type("编辑框_时间", "2021-03-04 05:06:07");

    auto* log = qobject_cast<QPlainTextEdit*>(window.Control("编辑框5"));
    QObject::connect(log->document(), &QTextDocument::contentsChanged, &window,
                     [&window] { QTimer::singleShot(0, &window, [&window] { window.close(); }); });
    QTimer::singleShot(0, &window, [&window, &model] {
        qobject_cast<QPushButton*>(window.Control("按钮3"))->click();
        for (int row = 0; row < model.RowCount("超级列表框1"); ++row)
            model.SetRowChecked("超级列表框1", row, true);
        qobject_cast<QPushButton*>(window.Control("按钮1"))->click();
    });

    // What the program does once its loop returns: shut down, then end without waiting for the run.
    const int status = QApplication::exec();
    app::ProgramShutdown();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace collecttest
