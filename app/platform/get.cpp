#include "platform/get.h"

#include <algorithm>

namespace platform {
namespace {
struct Registry {
  std::unordered_map<std::type_index, std::shared_ptr<void>> instances;
  // How many live route scopes hold each type.
  std::unordered_map<std::type_index, int> scopeCounts;
  std::vector<Get::Scope> openScopes;
};
Registry& registry() {
  // Never destroyed: what is still registered at exit (services holding
  // sockets and timers, controllers) must not be deleted after the
  // application object is gone.
  static auto* r = new Registry;
  return *r;
}
}  // namespace

void Get::putErased(std::type_index type, std::shared_ptr<void> instance, bool scoped) {
  auto& r = registry();
  // Keep the old instance alive until the new one is in place: its destructor
  // may look things up.
  auto old = std::move(r.instances[type]);
  r.instances[type] = std::move(instance);
  if (scoped && !r.openScopes.empty()) {
    auto& scope = r.openScopes.back();
    if (std::find(scope.begin(), scope.end(), type) == scope.end()) scope.push_back(type);
  }
  old.reset();
}

void* Get::findErased(std::type_index type) {
  auto& r = registry();
  auto it = r.instances.find(type);
  return it == r.instances.end() ? nullptr : it->second.get();
}

bool Get::removeErased(std::type_index type) {
  auto& r = registry();
  auto it = r.instances.find(type);
  if (it == r.instances.end()) return false;
  auto holder = std::move(it->second);
  r.instances.erase(it);
  holder.reset();  // destroy after the entry is gone, so re-entrant lookups miss
  return true;
}

void Get::beginScope() { registry().openScopes.emplace_back(); }

Get::Scope Get::endScope() {
  auto& r = registry();
  Scope scope = std::move(r.openScopes.back());
  r.openScopes.pop_back();
  for (const auto& type : scope) ++r.scopeCounts[type];
  return scope;
}

void Get::releaseScope(const Scope& scope) {
  auto& r = registry();
  for (const auto& type : scope) {
    auto it = r.scopeCounts.find(type);
    if (it == r.scopeCounts.end()) continue;
    if (--it->second > 0) continue;
    r.scopeCounts.erase(it);
    removeErased(type);
  }
}

void Get::reset() {
  auto& r = registry();
  auto instances = std::move(r.instances);
  r.instances.clear();
  r.scopeCounts.clear();
  r.openScopes.clear();
  instances.clear();
}

}  // namespace platform
