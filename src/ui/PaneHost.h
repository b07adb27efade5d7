#pragma once
// PaneHost, PaneWindow, PaneFrame and PaneSplitter: a window with dockable
// panes stacked up from its bottom, each under a bar that sets its height, and
// panes that float in small frames of their own.

#include "foundation/ObjectBase.h"
#include "kit/KitSplitter.h"
#include "kit/KitString.h"
#include "kit/KitTopWindow.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class PaneHost;
class PaneWindow;

// The bar above a docked pane, 6 pixels high. Its pane top is the y at which
// the pane below it starts.
class PaneSplitter : public KitSplitter {
public:
    static constexpr std::uint32_t style = 8192;
    static constexpr std::int16_t thickness = 6;

    explicit PaneSplitter(PaneHost& host);

    std::int16_t paneTop() const { return static_cast<std::int16_t>(splitPosition() + thickness); }
    void setPaneTop(std::int16_t y) { setSplitPosition(static_cast<std::int16_t>(y - thickness)); }

    // Dark, light, two rows of the face, shadow, dark.
    void paint(KitOutputDevice& device);
    void onPaint(const Rect16& rect) override;
};

// The small frame a floating pane lies in; closing it closes the pane.
class PaneFrame : public KitFrameWindow {
public:
    static constexpr std::uint32_t style = 305;

    explicit PaneFrame(PaneHost& host);

    void setPane(PaneWindow* pane) { pane_ = pane; }
    PaneWindow* pane() const { return pane_; }
    // Makes the pane float, as PaneWindow::setDocked(false) answers.
    bool releasePane();

    void onResize() override;
    bool close() override;

private:
    PaneWindow* pane_ = nullptr;
};

// A pane: docked in its host (full width, under its splitter) or floating in
// its frame. It is made floating and hidden. A docking wish made while it is
// hidden is kept until it is shown.
class PaneWindow : public KitWindow, public ObjectBase {
public:
    PaneWindow(PaneHost& host, std::uint32_t style);
    ~PaneWindow() override;

    // True when done or only recorded (while hidden); false when the host has
    // no room.
    bool setDocked(bool docked);
    bool isDocked() const { return docked_; }
    std::uint16_t height() const { return height_; }
    void setHeight(std::uint16_t height) { height_ = height; }
    PaneSplitter* splitter() const { return splitter_.get(); }
    PaneFrame* frame() const { return frame_.get(); }
    PaneHost& host() const { return host_; }
    bool pendingDocked() const { return pendingDocked_; }

    void show();
    // Undocks a docked pane, remembering that it was docked, and hides it with
    // its frame.
    void hide();
    // The pane is deleted once the close request has been handled (the frame
    // that passes the request on goes with it); from then on the pane belongs
    // to that deletion, and a second close changes nothing.
    bool close() override;
    void setTitle(const KitString& title);

    // Each returns the previous value: while docked the kept one, while
    // floating the frame's own.
    Point16 setFloatingPosition(Point16 position);
    Size16 setFloatingSize(Size16 size);
    void setFloatingPlacement(Point16 position, Size16 size);
    Point16 floatingPosition() const { return floatingPosition_; }
    Size16 floatingSize() const { return floatingSize_; }

private:
    friend class PaneHost;
    void moveIntoHost();
    void moveIntoFrame();
    void placeFrame(Point16 position, Size16 size);

    bool docked_ = false;
    std::unique_ptr<PaneSplitter> splitter_;
    PaneHost& host_;
    std::uint16_t height_ = 100;
    Point16 floatingPosition_;
    Size16 floatingSize_;
    std::unique_ptr<PaneFrame> frame_;
    bool pendingDocked_ = false;
    bool closing_ = false;
};

// A frame window whose docked panes stack up from the bottom of its client
// area, above a band kept free at the very bottom (the reserved bottom). The
// list of docked panes does not own them.
class PaneHost : public KitFrameWindow {
public:
    PaneHost(KitWindow* parent, std::uint32_t style);
    PaneHost(KitWindow* parent, ResId id);
    ~PaneHost() override;

    // Docking is refused when the free height above the docked panes less the
    // pane's height leaves no room for its bar.
    bool setPaneDocked(PaneWindow& pane, bool dock);
    // The free height above the docked panes.
    std::uint16_t dockedTop() const;
    std::uint16_t reservedBottom() const { return reservedBottom_; }
    void setReservedBottom(std::uint16_t height);
    const std::vector<PaneWindow*>& dockedPanes() const { return panes_; }

    // Docked panes keep their distance from the bottom and follow the width.
    void onResize() override;
    void placePane(PaneWindow& pane, std::int16_t y);
    void placePaneSized(PaneWindow& pane, std::int16_t y, std::int16_t width);
    long onSplitterMoved(KitSplitter* splitter);
    // Deletes every docked pane; used when the application ends.
    void destroyPanes();

protected:
    // After every dock, undock and splitter move: the rest of the client area
    // may be arranged again.
    virtual void panesChanged() {}

private:
    std::vector<PaneWindow*> panes_;
    Size16 lastSize_;
    std::uint16_t reservedBottom_ = 0;
};

}  // namespace modelyard
