#pragma once
// "发布历史": what was published, newest first, with a filter; selected entries or every entry of
// one blog can be forgotten, so those articles may be published again, and addresses skipped after
// failing at their source can be let through to be tried again.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "history/PublishHistory.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace app {

class HistoryDialog : public QDialog {
public:
    // Opens its own connection to the history file; deletes itself when closed.
    HistoryDialog(QWidget* parent, const std::filesystem::path& historyFile);

private:
    void Reload();
    void ReloadBlogs();
    std::vector<long long> SelectedIds() const;
    void ForgetSelected();
    void RetrySelected();
    void ForgetBlog();

    history::PublishHistory history_;
    QLineEdit* filter_;
    QTableWidget* entries_;
    QComboBox* blogs_;
    QLabel* state_;
};

}  // namespace app
