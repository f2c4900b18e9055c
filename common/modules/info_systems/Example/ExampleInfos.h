/*
 * Components that hold plain values and enter the registry under their own type while enabled,
 * where the example systems find them. ExampleInfo1 delays its entry through OnInfoEnable; the
 * others keep the default hook, which completes at once.
 */
#pragma once
// Demonstration infos: ExampleInfo1 takes 2 seconds to enable; the others carry a value each.

#include "common/modules/info_systems/InfoSystems.h"

namespace Quillon::Common::InfoSystems::Example {

class ExampleInfo1 : public BaseInfo<ExampleInfo1> {
public:
    static constexpr double EnableSeconds = 2.0;
    int IntProperty() const { return _intProperty; }
    int _intProperty = 0;

protected:
    // Disabled at 1.5 s, the info is never registered: the base finds the period cancelled when
    // this hook completes.
    Engine::Tasks::Task<> OnInfoEnable() override;
};

class ExampleInfo2 : public BaseInfo<ExampleInfo2> {
public:
    float FloatProperty() const { return _floatProperty; }
    float _floatProperty = 0.0f;
};

class ExampleInfo3 : public BaseInfo<ExampleInfo3> {
public:
    float floatProperty = 0.0f;
};

class ExampleInfo4 : public BaseInfo<ExampleInfo4> {
public:
    int intProperty = 0;
};

class ExampleInfo5 : public BaseInfo<ExampleInfo5> {
public:
    int intProperty = 0;
};

}  // namespace Quillon::Common::InfoSystems::Example
