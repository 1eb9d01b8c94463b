/*
 * Checks the declared-defaults helpers against a class whose registered defaults disagree with the
 * values its members start with. DeclaredDefaultMismatches lists each property whose declared
 * default differs from a new instance's value. ApplyDeclaredDefaults writes the declared defaults
 * into an instance. DriftClass registers the class on first use, and both tests share that
 * registration.
 */
#include "support/DeclaredDefaults.h"

#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"
#include "kernel/Component.h"

#include <gtest/gtest.h>

namespace {

enum TDriftShape { dsRound, dsSquare, dsStar };

// Starts with values its table does not declare, except for the visibility.
class TDriftSample : public TComponent {
    VELMORA_CLASS(TDriftSample)
public:
    using TComponent::TComponent;
    qint32 Width = 5;
    bool Shown = true;
    TColor Color = clBlack;
    TDriftShape Shape = dsRound;
    quint32 Marks = 0;
    qint32 Limit = 3;
    qint32 Count() const { return 9; }
};

const TClassInfo* DriftClass() {
    using S = TDriftSample;
    // The static local runs the registration lambda only on the first call, so both tests see one
    // class table.
    static const TClassInfo* cls = [] {
        const TTypeInfo* shape = MakeEnumType("TDriftShape", {"dsRound", "dsSquare", "dsStar"});
        return RegisterClass<S, TComponent>("TDriftSample")
            .Property("Width", Types::Integer(), &S::Width, &S::Width)
            .Default(7)
            .Property("Shown", Types::Boolean(), &S::Shown, &S::Shown)
            .Default(1)
            .Property("Color", Types::Color(), &S::Color, &S::Color)
            .Default(clBtnFace)
            .Property("Shape", shape, &S::Shape, &S::Shape)
            .Default(dsStar)
            .Property("Marks", MakeSetType("TDriftShapes", shape), &S::Marks, &S::Marks)
            .Default(5)
            .Property("Limit", Types::Integer(), &S::Limit, &S::Limit)
            .NoDefault()
            .Property("Count", Types::Integer(), &S::Count)
            .Default(9)
            .Info();
    }();
    return cls;
}

}  // namespace

TEST(DeclaredDefaults, InstanceDriftingFromItsTableIsReported) {
    // Shown (declared 1, starts true), Limit (no default) and Count (declared 9, returns 9) are
    // absent; the rest appear in table order, the enum as its ordinal and the set as its bit mask.
    EXPECT_EQ(DeclaredDefaultMismatches(DriftClass()),
              QStringList({"TDriftSample.Width: declared 7, instance 5",
                           "TDriftSample.Color: declared -16777201, instance 0",
                           "TDriftSample.Shape: declared 2, instance 0",
                           "TDriftSample.Marks: declared 5, instance 0"}));
}

TEST(DeclaredDefaults, InstanceTakesEveryWritableDeclaredDefault) {
    TDriftSample sample;
    // Count has only a getter, so its declared 9 cannot be written and is passed over.
    ApplyDeclaredDefaults(&sample, DriftClass());
    EXPECT_EQ(sample.Width, 7);
    EXPECT_EQ(sample.Color, clBtnFace);
    EXPECT_EQ(sample.Shape, dsStar);
    // The mask 5 holds ordinals 0 and 2, that is dsRound and dsStar.
    EXPECT_EQ(sample.Marks, 5u);
    EXPECT_EQ(sample.Limit, 3);  // no default: left alone
    EXPECT_TRUE(sample.Shown);
}
