/*
 * Hangs one message popup on a dimmed layer and finds it again by its type among the layer's
 * children, so no pointer to it is stored here.
 */
#include "Classes/story/TicketPopupSupport.h"

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/PopupSupport.h"

using namespace zorvi;

namespace ticket_popup_support {

void present(Layer* owner, PopupModalLayer* message) {
    popup_support::prepareModal(owner, Color4B(0, 0, 0, 128));
    owner->addChild(message, kMessageZ);
    message->exec();
}

PopupModalLayer* messageOf(const Layer* owner) {
    for (Node* child : owner->getChildren()) {
        if (auto* message = dynamic_cast<PopupModalLayer*>(child)) return message;
    }
    return nullptr;
}

}  // namespace ticket_popup_support
