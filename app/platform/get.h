// Service locator keyed by type. A page registers its controller here while
// it lives; other screens find it by type. Registrations made while a route's
// page is being built belong to that route and go when the route goes.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/controller.h"

namespace platform {

class Get {
 public:
  // Registers `instance` under T, replacing (and deleting) an earlier one.
  // A controller gets onInit() once registered and onClose() before it goes.
  template <class T>
  static T& put(std::unique_ptr<T> instance) {
    T* raw = instance.get();
    std::shared_ptr<void> holder(instance.release(), [](void* p) {
      T* typed = static_cast<T*>(p);
      if constexpr (std::is_base_of_v<Controller, T>) typed->onClose();
      delete typed;
    });
    putErased(typeid(T), std::move(holder));
    if constexpr (std::is_base_of_v<Controller, T>) raw->onInit();
    return *raw;
  }
  // Builds a T from `args`. Not for a ready instance of a subclass, which
  // the overload above takes: put<Base>(std::make_unique<Derived>()).
  template <class T, class... Args>
    requires std::is_constructible_v<T, Args&&...>
  static T& put(Args&&... args) {
    return put<T>(std::make_unique<T>(std::forward<Args>(args)...));
  }

  template <class T>
  static T& find() {
    void* p = findErased(typeid(T));
    Q_ASSERT_X(p, "Get::find", typeid(T).name());
    return *static_cast<T*>(p);
  }
  template <class T>
  static T* tryFind() {
    return static_cast<T*>(findErased(typeid(T)));
  }
  template <class T>
  static bool isRegistered() {
    return findErased(typeid(T)) != nullptr;
  }
  template <class T>
  static bool remove() {
    return removeErased(typeid(T));
  }

  // Route bookkeeping: every type registered between begin and end is owned
  // by the returned scope.
  using Scope = std::vector<std::type_index>;
  static void beginScope();
  static Scope endScope();
  // Removes the scope's types unless another live scope registered them too.
  static void releaseScope(const Scope& scope);

  // Tests: forget everything.
  static void reset();

 private:
  static void putErased(std::type_index type, std::shared_ptr<void> instance);
  static void* findErased(std::type_index type);
  static bool removeErased(std::type_index type);
};

}  // namespace platform
