/*
 * Keeps the lists of widgets that other source files add to the table screen and its seats. An
 * attachment enters itself in its list when constructed; NodesFor later calls the makers for one
 * place, so each call yields new nodes.
 */
#include "screens/table/TablePlaces.h"

#include <algorithm>

#include "engine/scene/WorldPanel.h"

namespace velmora {
namespace {

template <class Attachment>
std::vector<const Attachment*>& Registered() {
    // Created on first use, so attachments that are static objects can register in any order of
    // initialisation.
    static std::vector<const Attachment*> attachments;
    return attachments;
}

}  // namespace

TableAttachment::TableAttachment(TablePlace place, int order, Make make)
    : _place(place), _order(order), _make(std::move(make)) {
    auto& all = Registered<TableAttachment>();
    // Equal orders keep their order of registration. The list holds bare pointers and drops none,
    // so an attachment must outlive its use.
    all.insert(std::ranges::upper_bound(all, order, {}, &TableAttachment::_order), this);
}

std::vector<kit::Node> TableAttachment::NodesFor(TablePlace place) {
    std::vector<kit::Node> nodes;
    for (const auto* attachment : Registered<TableAttachment>()) {
        if (attachment->_place == place) nodes.push_back(attachment->_make());
    }
    return nodes;
}

SeatAttachment::SeatAttachment(SeatPlace place, Make make) : _place(place), _make(std::move(make)) {
    Registered<SeatAttachment>().push_back(this);
}

std::vector<kit::Node> SeatAttachment::NodesFor(SeatPlace place, AvatarSprite& seat) {
    std::vector<kit::Node> nodes;
    for (const auto* attachment : Registered<SeatAttachment>()) {
        if (attachment->_place == place) nodes.push_back(attachment->_make(seat));
    }
    return nodes;
}

SceneObject* AddWorldPanel(SceneObject& parent, int order, const kit::Node& content) {
    return kit::Build(parent, kit::Box{content}.Name("panel").Size(0, 0).With<WorldPanel>(TableUnit, order));
}

}  // namespace velmora
