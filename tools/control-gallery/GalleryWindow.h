#pragma once

#include <QImage>
#include <QWidget>

namespace ktv {

class C_ComboBox;

// One window with every skinned control in every state, in both sizes.
class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    // Opens the demonstration drop-down list (call once the window is shown).
    void openDemoList();
    // The window as it looks, with the floating list drawn where it floats.
    QImage snapshot();

private:
    C_ComboBox* m_openCombo = nullptr;
};

} // namespace ktv
