#include "editor/EditorUploads.h"

#include <QFile>
#include <QMetaObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "editor/EditorUploadBridge.h"
#include "text/Cp936.h"

namespace editor {
namespace {

// KindEditor builds one upload button per dialog through K.uploadbutton; each one's submit reads the
// picked file and asks the program instead of posting the form to a script that is not there.
constexpr char kUploadHookScript[] = R"JS(
(function () {
  if (!window.KindEditor || !window.qt || !qt.webChannelTransport) return;
  var K = window.KindEditor, pending = {}, next = 1, uploads = null, waiting = [];
  // The channel connects a moment after the page is ready; an upload asked before waits for it.
  new QWebChannel(qt.webChannelTransport, function (channel) {
    uploads = channel.objects.quillmereUploads;
    uploads.uploaded.connect(function (id, answer) {
      var done = pending[id];
      delete pending[id];
      if (done) done(answer);
    });
    waiting.splice(0).forEach(function (send) { send(); });
  });
  var original = K.uploadbutton;
  K.uploadbutton = function (options) {
    var button = original(options);
    button.submit = function () {
      var input = button.fileBox[0];
      var file = input.files && input.files[0];
      var answer = function (data) {
        input.value = '';
        options.afterUpload.call(button, data);
      };
      if (!file) {
        answer({error: 1, message: '请先选择图片文件'});
        return button;
      }
      var reader = new FileReader();
      reader.onload = function () {
        var send = function () {
          var id = next++;
          pending[id] = answer;
          uploads.upload(id, reader.result);
        };
        if (uploads) send(); else waiting.push(send);
      };
      reader.onerror = function () { answer({error: 1, message: '无法读取所选文件'}); };
      reader.readAsDataURL(file);
      return button;
    };
    return button;
  };
})();
)JS";

QString WebChannelScript() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The page's alert() as the program's message box.
class EditorWebPage : public QWebEnginePage {
public:
    EditorWebPage(std::function<void(const std::string&)> showMessage, QObject* parent)
        : QWebEnginePage(parent), showMessage_(std::move(showMessage)) {}

protected:
    void javaScriptAlert(const QUrl& origin, const QString& message) override {
        if (!showMessage_) {
            QWebEnginePage::javaScriptAlert(origin, message);
            return;
        }
        const QByteArray utf8 = message.toUtf8();
        showMessage_(text::Utf8ToCp936(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
    }

private:
    std::function<void(const std::string&)> showMessage_;
};

QString Utf8(const std::string& programText) {
    return QString::fromStdString(text::Cp936ToUtf8(programText));
}

}  // namespace

void EditorUploadBridge::upload(int id, const QString& dataUrl) {
    // Answered later: the upload serves window events while it waits, which must not happen inside
    // the channel's delivery of this call.
    QMetaObject::invokeMethod(
        this,
        [this, id, dataUrl] {
            const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
            const QByteArray bytes = QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1());
            UploadAnswer answer;
            if (comma < 0 || !hooks_.upload)
                answer.reason = text::Utf8ToCp936("无法上传图片");
            else
                answer = hooks_.upload(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
            QVariantMap reply;
            if (!answer.address.empty()) {
                reply[QStringLiteral("error")] = 0;
                reply[QStringLiteral("url")] = Utf8(answer.address);
            } else {
                reply[QStringLiteral("error")] = 1;
                reply[QStringLiteral("message")] = Utf8(answer.reason);
            }
            emit uploaded(id, reply);
        },
        Qt::QueuedConnection);
}

void InstallEditorUploads(QWebEngineView& view, EditorUploadHooks hooks) {
    auto* page = new EditorWebPage(hooks.showMessage, &view);
    view.setPage(page);
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("quillmereUploads"),
                            new EditorUploadBridge(std::move(hooks), channel));
    page->setWebChannel(channel);

    QWebEngineScript script;
    script.setName(QStringLiteral("quillmere-uploads"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(WebChannelScript() + QString::fromUtf8(kUploadHookScript));
    page->scripts().insert(script);
}

}  // namespace editor
