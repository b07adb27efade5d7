#pragma once
// WindowBase, the base of the program's own top-level windows, and WindowOwner, the
// window told of their life.

#include "kit/KitTopWindow.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class KitProfile;
class WindowBase;

// Implemented by the window that keeps track of the program's windows (the main
// window, which shows one tab per window).
class WindowOwner {
public:
    virtual void registerWindow(WindowBase* window) = 0;
    virtual void unregisterWindow(WindowBase* window) = 0;
    virtual void windowActivated(WindowBase* window) = 0;
    virtual void windowDeactivated(WindowBase* window) = 0;
    virtual void windowTitleChanged(WindowBase* window) = 0;

protected:
    ~WindowOwner() = default;
};

// Registered with its owner from the end of construction to the start of
// destruction. Keeps its size in the profile under profileName(): saving starts with
// loadPlacement(), which every concrete window calls from its constructor, and skips
// the resize that applying the stored size causes and any size while minimised.
class WindowBase : public KitTopWindow {
public:
    // Parent and owner are the main window.
    explicit WindowBase(KitProfile* profile);
    // The owner, a window, is also the parent.
    WindowBase(WindowOwner* owner, KitProfile* profile, std::uint32_t style);
    WindowBase(WindowOwner* owner, KitProfile* profile, ResId id);
    ~WindowBase() override;

    WindowOwner* owner() const { return owner_; }
    KitProfile* profile() const { return profile_; }

    // The name under which the window's size is kept.
    virtual KitString profileName() const = 0;
    // Called at the end of loadPlacement().
    virtual void placementLoaded() {}
    // The document whose items the window shows, for the status bar; none for others.
    virtual DocumentBase* shownDocument() const { return nullptr; }

    void setTitle(const KitString& title);

    // Runs the library's close handling, then deletes the window whatever that
    // answered; returns the library's answer.
    bool close() override;
    void onActivate() override;
    void onDeactivate() override;
    // Saves the size; derived windows that lay out children call it first.
    void onResize() override;

    // Enables saving and applies the stored size (under the name, or
    // profileName() without one).
    void loadPlacement(const KitString* name = nullptr);
    // Applies the stored size when both keys hold a value.
    void restoreSize(const KitString* name = nullptr);
    void saveSize();
    void rememberSize();
    void applyRememberedSize();

protected:
    // Cleared at construction; derived windows guard their activation handling with it.
    std::uint8_t activeFlag_ = 0;

private:
    void registerWithOwner();

    WindowOwner* owner_;
    std::uint8_t restoring_ = 0;
    std::uint8_t saveEnabled_ = 0;
    KitProfile* profile_;
    Size16 rememberedSize_;
};

}  // namespace modelyard
