#pragma once

#include <any>

#include "engine/base/Clock.h"
#include "engine/scene/SceneObject.h"
#include "ui/ViewKey.h"

namespace velmora {

enum class ViewLayer { Page, Popup };

/// One screen or popup: built once at start-up, then only shown and hidden through the ViewManager.
///
/// Declare the layout in Build, subscribe in WhenEnabled and read the Extras in WhenAddedToScene, which runs once for
/// every showing.
class View : public Component {
public:
    /// Raised by every Hide, also of a screen that was not showing.
    static inline Event<ViewKey> OnViewHidden;

    ViewKey Key() const { return _key; }
    ViewLayer LayerId() const { return _layerId; }
    bool IsStarted() const { return IsInitialized(); }

    /// The parameter of the latest showing; null when there is none or it is of another type.
    template <class T>
    const T* Extras() const {
        return std::any_cast<T>(&_extras);
    }

    /// One-off set-up, when the screen is registered.
    virtual void Initialize() {}
    /// Called in place of Show when the screen is already open.
    virtual void Reopened() {}
    /// The back key, for the topmost screen that answers true. A popup taps its `close` button, if it has one, and
    /// keeps the key from the screens below either way.
    virtual bool HandleBack();
    /// Toasts and cards pass over whatever is open for a moment: to the rest they are no popup of their own.
    virtual bool PassesOver() const { return false; }
    /// Drawn over the page as a part of it, as the tutorial's guide is over its table: what passes over stands in
    /// the page's lanes, clear of what this protects there, rather than beside it as beside a popup.
    virtual bool IsPartOfPage() const { return false; }

    void Show();
    void Hide();
    void SetLayer();
    /// When it last opened, in unscaled game time.
    Seconds ShownAt() const { return _shownAt; }

private:
    friend class ViewManager;

    ViewKey _key = ViewKey::Unassigned;
    ViewLayer _layerId = ViewLayer::Page;
    std::any _extras;
    Seconds _shownAt{};
};

/// How a screen joins the game, from its own source file:
///
///     const ViewRegistration<AlertView> Registration(ViewKey::Alert, [] { return AlertExtras{...}; });
///     const ViewRegistration<ShortcutsView> Registration(ShortcutsKey);   // an AddedViewKey
///
/// The function makes the parameter with which the driver's `show` opens the screen.
class ViewEntry {
public:
    using Sample = std::function<std::any()>;

    /// By key.
    static const std::map<ViewKey, const ViewEntry*>& All();

    View* (*AddTo)(SceneObject& object);
    Sample MakeSample;

protected:
    ViewEntry(ViewKey key, View* (*addTo)(SceneObject&), Sample sample);
};

template <class T>
class ViewRegistration : public ViewEntry {
public:
    explicit ViewRegistration(ViewKey key, Sample sample = nullptr)
        : ViewEntry(key, [](SceneObject& object) -> View* { return object.Add<T>(); }, std::move(sample)) {}
    explicit ViewRegistration(AddedViewKey key, Sample sample = nullptr)
        : ViewRegistration((NameViewKey(key), ViewKey(key)), std::move(sample)) {}
};

}  // namespace velmora
