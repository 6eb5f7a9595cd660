#pragma once
#include <QDialog>
#include <memory>

#include "TTools.h"

class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeView;
class TLog;
class TTraceModel;

// The traces manager: one category at a time in a checkable list; delete the checked traces or
// clear the whole category.
class TForm3 : public QDialog, private TTraceProgress {
    Q_OBJECT
public:
    TForm3(TLog& log, TTraceSources sources, QWidget* parent = nullptr);
    ~TForm3() override;

    TTools Tools;
    int32_t SortCode = 0;
    TTraceRows Rows;

    QComboBox* ComboBox1;
    QTreeView* ListView1;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QProgressBar* ProgressBar1;
    QMenu* PopupMenu1;

    void ComboBox1Change();
    void Button1Click() { SelectAll1Click(); }
    void Button2Click() { SelectNone1Click(); }
    void Button3Click();
    void ListView1ColumnClick(int column);
    void SelectAll1Click();
    void SelectNone1Click();
    void Selectallabove1Click();
    void Selectallbelow1Click();
    void Deselectallabove1Click();
    void Deselectallbelow1Click();
    void Inverseselection1Click();
    const TTraceModel* Model() const { return model_; }

private:
    void FormCreate();
    void buildLayout();
    void buildPopupMenu1();
    int selectedRow() const;
    // The progress bar the deletions drive.
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    int position() const override;

    TLog& log_;
    TTraceModel* model_ = nullptr;
};
