#include "rules/ConfigListFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "rules/ListViewReader.h"
#include "settings/AtomicFile.h"
#include "settings/FileDamage.h"
#include "text/Cp936.h"

namespace rules {
namespace {

constexpr char kRowRecord = 0;
constexpr char kColumnRecord = 1;
constexpr std::int32_t kNoStateImage = -1;
constexpr size_t kRecordHeaderBytes = 17;
constexpr const char* kDamageNotAList = "不是完整的配置列表";

void AppendInt32(std::string& buffer, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) buffer.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void AppendRecord(std::string& buffer, char kind, int image, int data, std::string_view cellText) {
    buffer.push_back(kind);
    AppendInt32(buffer, image);
    AppendInt32(buffer, kNoStateImage);
    AppendInt32(buffer, 0);  // indent
    AppendInt32(buffer, data);
    buffer.append(cellText);
    buffer.push_back('\0');
    buffer.push_back('\0');  // the second text, always empty
}

struct Record {
    char kind = kRowRecord;
    std::string_view text;
};

// The record at offset, advancing offset past it; nullopt when the bytes end inside it. Its numbers
// are skipped: the window's list views hold no images, state images, indents or item data.
std::optional<Record> NextRecord(std::string_view bytes, size_t& offset) {
    if (bytes.size() - offset < kRecordHeaderBytes) return std::nullopt;
    const size_t textBegin = offset + kRecordHeaderBytes;
    const size_t textEnd = bytes.find('\0', textBegin);
    if (textEnd == std::string_view::npos) return std::nullopt;
    const size_t secondEnd = bytes.find('\0', textEnd + 1);
    if (secondEnd == std::string_view::npos) return std::nullopt;
    Record record{.kind = bytes[offset], .text = bytes.substr(textBegin, textEnd - textBegin)};
    offset = secondEnd + 1;
    return record;
}

std::filesystem::path FilePath(std::string_view fileName) {
    return text::Cp936ToUtf8(fileName);
}

}  // namespace

bool WriteListFile(form::ControlModel& model, form::ControlName listName, std::string_view fileName,
                   const settings::FileSystem& files) {
    ListViewReader reader(model);
    reader.Attach(listName);  // not attached, it sees no rows and the file comes out empty
    std::string buffer;
    const int columns = reader.ColumnCount();
    for (int row = 0, rows = reader.RowCount(); row < rows; ++row) {
        AppendRecord(buffer, kRowRecord, reader.CellImage(row, 0), reader.RowData(row),
                     reader.CellText(row, 0));
        for (int column = 1; column < columns; ++column) {
            AppendRecord(buffer, kColumnRecord, reader.CellImage(row, column), 0,
                         reader.CellText(row, column));
        }
    }
    return settings::ReplaceFileAtomically(FilePath(fileName), buffer, files);
}

std::string ListFileDamage(std::string_view fileName) {
    const settings::FileContents contents = settings::ReadWholeFile(FilePath(fileName));
    if (contents.status == settings::FileReadStatus::Missing) return {};
    if (contents.status == settings::FileReadStatus::Failed) return settings::kDamageUnreadable;
    size_t offset = 0;
    while (std::optional<Record> record = NextRecord(contents.bytes, offset))
        if (record->kind != kRowRecord && record->kind != kColumnRecord) return kDamageNotAList;
    return offset == contents.bytes.size() ? std::string() : std::string(kDamageNotAList);
}

void ReadListFile(form::ControlModel& model, form::ControlName listName, std::string_view fileName) {
    settings::FileContents contents = settings::ReadWholeFile(FilePath(fileName));
    const std::string_view bytes = contents.status == settings::FileReadStatus::Read
                                       ? std::string_view(contents.bytes)
                                       : std::string_view();

    model.DeleteAllRows(listName);
    int lastRow = -1;
    int nextColumn = 1;
    size_t offset = 0;
    // A record cut off by the end of the file is dropped with whatever would follow it.
    while (std::optional<Record> record = NextRecord(bytes, offset)) {
        if (record->kind == kRowRecord) {
            lastRow = model.InsertRow(listName, -1);
            model.SetCellText(listName, lastRow, 0, record->text);
            nextColumn = 1;
        } else if (lastRow >= 0) {
            model.SetCellText(listName, lastRow, nextColumn++, record->text);
        }
    }
}

}  // namespace rules
