#pragma once
// "内容处理": the content rules of the loaded configuration (in their order), its following pages and
// how the source site is asked. "确定" keeps them for the window's batch and the rule tester, and
// "保存配置" saves them with the configuration; a rule that cannot be used is refused with its
// reason and nothing is kept.

#include <QDialog>
#include <vector>

#include "collect/ContentProcessing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace app {

class ContentProcessingDialog : public QDialog {
public:
    // `processing` is changed when the user confirms; the dialog deletes itself when closed.
    ContentProcessingDialog(QWidget* parent, collect::ContentProcessing& processing);

private:
    QWidget* BuildRuleEditor();
    QWidget* BuildPages();
    QWidget* BuildRequests();
    void ShowRules();
    void ShowRuleInEditor(int row);
    void ShowFieldsForKind();
    collect::ContentRule RuleInEditor() const;
    void AddRule();
    void ReplaceRule();
    void RemoveRule();
    void MoveRule(int by);
    bool Refused(const std::string& problem);
    collect::ContentProcessing Edited() const;

    collect::ContentProcessing& processing_;
    std::vector<collect::ContentRule> rules_;
    QTableWidget* table_;
    QComboBox* kind_;
    QComboBox* target_;
    QLabel* firstLabel_;
    QLineEdit* first_;
    QLabel* secondLabel_;
    QLineEdit* second_;
    QWidget* elementsRow_;
    std::vector<QCheckBox*> elements_;
    QComboBox* place_;
    QLineEdit* nextPattern_;
    QLineEdit* nextLeft_;
    QLineEdit* nextRight_;
    QSpinBox* pageLimit_;
    QLineEdit* cookie_;
    QLineEdit* referer_;
    QLineEdit* proxy_;
    QLabel* problem_;
};

}  // namespace app
