#pragma once

#include <QDialog>

namespace brevant {

class Form;
class TreeView;

// A modal window without menus on screen: a TreeView of the form's widgets at the tree's
// client size, which cannot be resized. It closes when the form unloads itself, and a close
// from the window system asks the form first.
class DialogView : public QDialog {
    Q_OBJECT
public:
    explicit DialogView(Form& form, QWidget* parent = nullptr);

    TreeView* treeView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Form& m_form;
    TreeView* m_view;
};

} // namespace brevant
