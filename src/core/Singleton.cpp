#include "core/Singleton.h"

#include <cxxabi.h>

namespace velmora::detail {
namespace {

std::string FullName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

}  // namespace

SceneObject* NewSingletonObject(const std::type_info& type) {
    auto* object = Scene::Root()->AddChild(FullName(type) + " (Singleton)", false);
    object->SetAsFirstSibling();  // The scene is taken down from the back, and screens must go before managers.
    return object;
}

void WarnSingletonIsGone(const std::type_info& type) {
    Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", FullName(type));
}

}  // namespace velmora::detail
