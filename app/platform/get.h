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
    putErased(typeid(T), holderOf(std::move(instance)), /*scoped=*/true);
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

  // The registered T, or `make()` registered as T when there is none. A
  // service made this way belongs to no route, even when it is first asked
  // for while a page is being built.
  template <class T, class Make>
  static T& findOrPut(Make&& make) {
    if (void* p = findErased(typeid(T))) return *static_cast<T*>(p);
    std::unique_ptr<T> made(make());
    T* raw = made.get();
    putErased(typeid(T), holderOf(std::move(made)), /*scoped=*/false);
    return *raw;
  }

  // The registered T; when there is none, a T built from `args` is
  // registered first (a view rebuilt while its controller lives keeps it).
  template <class T, class... Args>
  static T& putIfAbsent(Args&&... args) {
    if (T* registered = tryFind<T>()) return *registered;
    return put<T>(std::forward<Args>(args)...);
  }
  // Removes the registered T only when it is `instance` (not one that has
  // replaced it since).
  template <class T>
  static void removeIfSame(const T* instance) {
    if (instance && tryFind<T>() == instance) remove<T>();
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

  // Tests: forget (and delete) everything, services included; the defaults
  // can then be registered again (registerDefaultServices(), or each
  // service's own default on its next use).
  static void reset();

 private:
  template <class T>
  static std::shared_ptr<void> holderOf(std::unique_ptr<T> instance) {
    return std::shared_ptr<void>(instance.release(), [](void* p) {
      T* typed = static_cast<T*>(p);
      if constexpr (std::is_base_of_v<Controller, T>) typed->onClose();
      delete typed;
    });
  }
  static void putErased(std::type_index type, std::shared_ptr<void> instance, bool scoped);
  static void* findErased(std::type_index type);
  static bool removeErased(std::type_index type);
};

}  // namespace platform
