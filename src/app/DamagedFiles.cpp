#include "app/DamagedFiles.h"

#include "accounts/AccountStore.h"
#include "collect/CollectSettings.h"
#include "editor/EditorAssetBase.h"
#include "rules/ConfigListFile.h"
#include "settings/FileDamage.h"
#include "text/Cp936.h"

namespace app {
namespace {

constexpr const char* kDamagedStart = "以下文件无法读取，已保持原样：";

}  // namespace

std::vector<StartFile> CheckStartFiles(const form::ProgramFolders& folders) {
    const std::filesystem::path accounts = accounts::AccountFilePath(folders.data).path;
    const std::filesystem::path collectSettings = collect::CollectSettingsFile(folders.data);
    const std::filesystem::path editorSetting = folders.data / editor::kEditorSettingsFile;
    // The list file lies in the current folder, by its bare name.
    const std::filesystem::path list = std::filesystem::absolute(std::string(rules::kListFileName));
    return {
        {"记住的账号", accounts, settings::SettingsFileDamage(accounts)},
        {"采集设置", collectSettings, settings::SettingsFileDamage(collectSettings)},
        {"编辑器设置", editorSetting, settings::SettingsFileDamage(editorSetting)},
        {"配置列表", list, rules::ListFileDamage(rules::kListFileName)},
    };
}

void ReportDamagedFiles(form::ControlModel& model, const std::vector<StartFile>& files) {
    std::string utf8 = kDamagedStart;
    bool any = false;
    for (const StartFile& file : files) {
        if (file.damage.empty()) continue;
        any = true;
        utf8 += "\r\n" + file.what + "（" + file.damage + "）：" + file.path.lexically_normal().string();
    }
    if (any) model.ShowMessage(text::Utf8ToCp936(utf8), form::MessageIcon::Error);
}

}  // namespace app
