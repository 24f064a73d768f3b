#include "settings/SettingsEdit.h"

#include "settings/AtomicFile.h"
#include "settings/Folders.h"
#include "settings/SettingsText.h"
#include "text/Cp936.h"

namespace settings {

SettingsEdit::SettingsEdit(std::string_view file, const FileSystem& files) : files_(files) {
    // Unlike a read, a write keeps the file name's leading blanks; a name of nothing but them is no name.
    if (DropLeadingControls(file).empty()) return;
    Open(ResolveSettingsPath(file, true));
}

SettingsEdit::SettingsEdit(const FileSystemPath& file, const FileSystem& files) : files_(files) {
    Open(file.path);
}

void SettingsEdit::Open(const std::filesystem::path& path) {
    if (path.empty()) return;
    target_ = ReplacementTarget(path);
    if (target_.empty()) return;
    lock_ = std::make_unique<FileLock>(target_);
    if (!lock_->IsHeld()) return;
    FileContents contents = ReadWholeFile(target_);
    // A file that exists but cannot be read must not be replaced by one holding only the new values.
    if (contents.status == FileReadStatus::Failed) return;
    existed_ = contents.status == FileReadStatus::Read;
    document_.emplace(std::move(contents.bytes));
}

SettingsEdit::~SettingsEdit() = default;

bool SettingsEdit::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = NormaliseRequestedName(section);
    key = NormaliseRequestedName(key);
    if (!document_ || section.empty() || key.empty()) return false;
    FileEncoding encoding = document_->Encoding();
    std::string updated = document_->WithValue(ToFileText(section, encoding), ToFileText(key, encoding),
                                               ToFileText(value, encoding));
    if (updated != document_->Bytes()) {
        document_.emplace(std::move(updated));
        changed_ = true;
    } else if (!existed_) {
        changed_ = true;  // a missing file is created even for a value it would hold anyway
    }
    return true;
}

bool SettingsEdit::Commit() {
    if (!document_) return false;
    bool ok = !changed_ || ReplaceLockedFile(target_, document_->Bytes(), files_);
    document_.reset();
    lock_.reset();
    return ok;
}

}  // namespace settings
