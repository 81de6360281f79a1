/*
 * Listens to the button while the component is active; a click builds the store link, then logs it
 * or hands it to the desktop's opener, whose failure is logged as a warning.
 */
#include "ui/endscreen/OpenGooglePlay.h"

#include "platform/core/Log.h"
#include "platform/core/OpenUrl.h"
#include "platform/core/Settings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "ui/endscreen/StoreLink.h"

namespace Scripts::UI {

std::string OpenGooglePlay::Link() {
    return StoreLink(PackageId());
}

void OpenGooglePlay::OnActivate() {
    _clicked = _openLink->onClick.Subscribe([this] { Open(); });
}

void OpenGooglePlay::OnDeactivate() {
    _clicked.Unsubscribe();
}

void OpenGooglePlay::Open() {
    const std::string link = Link();
    // An empty link means the package id failed its check, so this comes before the headless
    // branch and is reported in both modes.
    if (link.empty()) {
        scene().log().Error("OpenGooglePlay: the package id '" + std::string(PackageId()) +
                            "' is not a package identifier; no store link opened");
        return;
    }
    if (scene().settings().headless) {
        scene().log().Info("OpenGooglePlay: store link " + link);
        return;
    }
    std::string error;
    if (!platform::OpenUrlOnDesktop(link, error)) {
        scene().log().Warning("OpenGooglePlay: " + error);
    }
}

}  // namespace Scripts::UI
