/*
 * Drives the runtime's core through small scenes and checks what its objects went through. Probe
 * components write each callback and message into one shared diary, which a test empties after its
 * setup and compares after playing some frames. Routines, searches by class, background work,
 * scene changes and templates are tested this way or by looking at the objects left over. The
 * other tests work without a scene, on the allocator, thread storage, worker jobs, JSON, file
 * reading and dates.
 */
#include <link.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/core/background.h"
#include "platform/core/memory.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/worker_pool.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// What the probes of the running test have been through.
struct Diary {
    std::vector<std::string> lines;
};

// Empties the diary as it hands it over, so each call gives just the lines since the last. Tests
// also call it to discard what their setup wrote.
std::vector<std::string> TakeDiary() {
    return std::exchange(Runtime::Service<Diary>().lines, {});
}

class Probe : public Component {
public:
    static constexpr std::uint8_t kClassKind = 7;

    Ref<Probe> partner;
    Ref<Object> victim;
    int number = 0;

    void Note(const std::string& what) const {
        Runtime::Service<Diary>().lines.push_back(Owner().name + " " + what);
    }
    void OnCreated() override { Note(partner ? "created with partner" : "created"); }
    void OnRemoved() override { Note("removed"); }
    void SetNumber(int value) { number = value; }
    void Strike() {
        // Noted before the removal, since the victim may be the probe's own object.
        Note("struck");
        if (victim) {
            victim->Remove();
        }
    }
    // Counts once as soon as it is started and then once a frame, so after three frames the number
    // has grown by 4.
    Routine Count() {
        for (;; co_await NextFrame()) {
            ++number;
        }
    }
};
// The names listed here are the ones templates and messages use: "victim" can be set in a template
// and "Strike" sent by name. A misspelt field such as "numbre" is an error.
SNUG_COMPONENT(Probe, Component, SNUG_FIELDS(partner, victim, number),
               SNUG_MESSAGES(SetNumber, Strike, Count));

// Adds the frame callbacks to the diary. It lists no fields or messages of its own, yet templates
// set its partner and SetNumber reaches it, as both come from Probe.
class FrameProbe : public Probe {
public:
    void OnStarted() override {
        Note("started");
        Start(Watch());
    }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    Routine Watch() {
        co_await EndOfFrame();
        Note("end");
        co_await NextFrame();
        Note("next");
    }
};
SNUG_COMPONENT(FrameProbe, Probe);

// The pointer is taken by value, so it lives in the routine's own storage. Its use count therefore
// shows whether that storage has been freed.
Routine RemoveOwnObject(Probe& probe, std::shared_ptr<int> held) {
    co_await Seconds(0.5f);
    probe.Owner().Remove();
    // Removal does not cut the routine off at once: it runs on to its next wait, and the line
    // after that must never be reached.
    probe.Note("ran on to its wait");
    co_await NextFrame();
    probe.Note("ran past its end " + std::to_string(*held));
}

// Owns the inner routine, so that the tests also cover ending or failing inside a nested wait.
Routine Nest(Routine inner) {
    co_await inner;
}

Routine FollowNone() {
    // Waits first, so that the exception comes during a frame and not within the call that starts
    // the routine.
    co_await NextFrame();
    Ref<Probe>()->Note("unreachable");
}

using Core = RuntimeTest;

#ifdef __GLIBC__
// The allocator's pools, as it lists them.
int CountPools() {
    char* text = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&text, &size);
    malloc_info(0, file);
    // The text and its size can be relied on only once the stream is flushed or closed.
    std::fclose(file);
    int count = 0;
    for (std::string_view rest(text, size); rest.find("<heap nr=") != rest.npos; ++count) {
        // Steps one character past the match, so that the next search finds the next pool and not
        // the same one again.
        rest.remove_prefix(rest.find("<heap nr=") + 1);
    }
    // The stream allocated this buffer and leaves freeing it to the caller. The view above points
    // into it, so it goes last.
    std::free(text);
    return count;
}

// Threads that each hold memory at the same time make pools of their own unless they share them.
void MakeThreadsAllocate(int count) {
    std::vector<std::thread> threads;
    std::atomic<int> started = 0;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            const std::vector<char> held(4096, 'x');
            ++started;
            // Nobody lets go of its memory until all have some. Otherwise an early thread could
            // end and leave its pool to a later one, and the count would come out too low.
            while (started < count) {
                std::this_thread::yield();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(Memory, ThreadsShareAsFewPoolsAsTheProgramSays) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "A sanitizer's allocator keeps pools of its own";
#endif
    // In this style the child process starts the test program afresh, so the limit is set before
    // the threads here allocate, and other tests' allocations do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Memory::SharePools(2);
            MakeThreadsAllocate(8);
            std::exit(CountPools());
        },
        testing::ExitedWithCode(2), "");
}
#endif

// Each thread's own storage is laid out and zeroed on its stack as it starts, the driver's threads'
// too, so the program keeps hardly anything there.
TEST(Memory, AThreadStartsWithOnlyAFewWordsOfTheProgramsOwn) {
    std::size_t own = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* total) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                // The size in memory covers the variables that start as zero as well as those with
                // a value, which is what each thread has to set up.
                if (info->dlpi_phdr[i].p_type == PT_TLS) {
                    *static_cast<std::size_t*>(total) += info->dlpi_phdr[i].p_memsz;
                }
            }
            // The program itself comes first.
            return 1;
        },
        &own);
    EXPECT_LT(own, 1024U);
}

// The partner is already there when the first OnCreated runs, although b is a child of a. The
// inactive b is created but gets no started or frame calls. The physics step first shows at the
// start of the second frame, and the routine waiting for it goes on between "frame" and "after".
TEST_F(Core, CallbacksComeInFrameOrderAfterTheTemplateIsWhole) {
    Build(R"({"name": "a", "components": {"FrameProbe": {"partner": "b"}},
              "children": {"b": {"active": false, "components": {"FrameProbe": {}}}}})");
    EXPECT_THAT(TakeDiary(), ElementsAre("a created with partner", "b created"));
    Frames(2);
    EXPECT_THAT(TakeDiary(), ElementsAre("a started", "a frame", "a after", "a end", "a step",
                                         "a frame", "a next", "a after"));
}

TEST_F(Core, AComponentCarriesItsClassKindHoweverItIsAttached) {
    // Names no class kind, so it must report 0.
    class Plain : public Component {};
    const Ref<Object> built = Build(R"({"components": {"FrameProbe": {}}})");
    Object& added = Object::Create("added");
    EXPECT_EQ(built->Get<FrameProbe>()->ClassKind(), Probe::kClassKind);
    EXPECT_EQ(added.Add<FrameProbe>().ClassKind(), Probe::kClassKind);
    EXPECT_EQ(added.Add<Plain>().ClassKind(), 0);
    EXPECT_TRUE(built->HoldsClassKind(Probe::kClassKind));
    EXPECT_TRUE(added.HoldsClassKind(Probe::kClassKind));
    EXPECT_FALSE(built->HoldsClassKind(Probe::kClassKind + 1));
}

// The base of every third numbered class, so that a search for it has to tell hits from misses
// among many classes.
class Sort : public Component {};
// Of more classes than a search keeps in mind at once.
template <int N>
class Numbered : public std::conditional_t<N % 3 == 0, Sort, Component> {};

// Adds one child for each number, in order, so the child at index i carries Numbered<i>.
template <int... N>
void AddNumbered(Object& parent, std::integer_sequence<int, N...> /*numbers*/) {
    (Object::Create("numbered", &parent).Add<Numbered<N>>(), ...);
}

// Searches remember what each class is, so each answer is asked again after the others.
TEST_F(Core, ASearchByClassFindsItsSubclassesAndNothingElseWhateverWasAskedBefore) {
    // Not a component at all. Chatty has it as a second base, so a search must hand back a pointer
    // moved to that part of the object.
    struct Talker {
        virtual ~Talker() = default;
        int words = 3;
    };
    class Base : public Component {};
    class Derived : public Base {};
    class Other : public Component {};
    class Chatty : public Other, public Talker {};
    Object& top = Object::Create("top");
    Object& middle = Object::Create("middle", &top);
    Object& bottom = Object::Create("bottom", &middle);
    Base& base = top.Add<Base>();
    Other& other = middle.Add<Other>();
    Derived& derived = middle.Add<Derived>();
    Chatty& chatty = bottom.Add<Chatty>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(top.Peek<Derived>(), nullptr);
        EXPECT_EQ(middle.Peek<Base>(), &derived);
        EXPECT_EQ(middle.Peek<Derived>(), &derived);
        EXPECT_EQ(top.Peek<Base>(), &base);
        EXPECT_EQ(middle.Peek<Other>(), &other);
        EXPECT_EQ(bottom.Peek<Other>(), &chatty);
        EXPECT_EQ(bottom.Peek<Base>(), nullptr);
        const Talker* talker = bottom.Peek<Talker>();
        ASSERT_EQ(talker, static_cast<const Talker*>(&chatty));
        // Reads through the pointer, which would give a wrong value if it pointed at the wrong
        // part.
        EXPECT_EQ(talker->words, 3);
        EXPECT_EQ(middle.Peek<Talker>(), nullptr);
        EXPECT_EQ(bottom.GetInParents<Derived>().Get(), &derived);
        EXPECT_THAT(top.GetAllInChildren<Base>(),
                    ElementsAre(Ref<Base>(&base), Ref<Base>(&derived)));
        EXPECT_THAT(top.GetAllInChildren<Other>(),
                    ElementsAre(Ref<Other>(&other), Ref<Other>(&chatty)));
    }
    Object& many = Object::Create("many");
    // 200 classes asked about in two rounds, so that answers pushed out in between must come out
    // the same when worked out anew.
    AddNumbered(many, std::make_integer_sequence<int, 200>());
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < many.Children().size(); ++i) {
            EXPECT_EQ(many.Children()[i]->Peek<Sort>() != nullptr, i % 3 == 0) << i;
        }
    }
}

// What searches learn of each class is shared by the threads, which may search at once.
TEST_F(Core, SearchesByClassOnManyThreadsAtOnceAllFindWhatIsThere) {
    // Classes local to this test are types of their own, so no earlier search has learned anything
    // of them and the threads meet them first.
    class Base : public Component {};
    class Derived : public Base {};
    class Other : public Component {};
    Object& many = Object::Create("many");
    std::vector<Component*> expected;
    for (int i = 0; i < 60; ++i) {
        Object& child = Object::Create(std::to_string(i), &many);
        if (i % 3 == 0) {
            child.Add<Other>();
            // Null stands for a child that holds Other, where a search for Base must find nothing.
            expected.push_back(nullptr);
        } else {
            expected.push_back(i % 3 == 1 ? &child.Add<Base>() : &child.Add<Derived>());
        }
    }
    constexpr int kThreads = 4;
    std::atomic<int> wrong = 0;
    // Lets the threads go together, so that their first searches are likely to overlap.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < 200; ++round) {
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    const Object& child = *many.Children()[i];
                    // Each wrong answer adds 1. The count is atomic because the threads share it.
                    wrong += child.Peek<Base>() != expected[i];
                    wrong += (child.Peek<Other>() != nullptr) != (expected[i] == nullptr);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Core, AnObjectRemovedInItsOwnRoutineEndsAtTheNextWait) {
    const Ref<Probe> probe = &Object::Create("a").Add<Probe>();
    auto held = std::make_shared<int>();
    const RoutineHandle routine = probe->Start(Nest(RemoveOwnObject(*probe, held)));
    // Half a second is 30 frames at 60 a second, so after 29 the routine is still waiting. The
    // next three take it past the removal.
    Frames(29);
    EXPECT_TRUE(routine.IsRunning());
    Frames(3);
    EXPECT_THAT(TakeDiary(), ElementsAre("a created", "a ran on to its wait", "a removed"));
    EXPECT_FALSE(probe || routine.IsRunning());
    // Only the test's own pointer is left, so the storage of the ended routine is gone.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(Scene::ObjectCount(), 0u);
}

TEST_F(Core, AnExceptionEndsItsRoutineAlone) {
    ExpectError("Probe of \"a\": followed a Ref<Probe> that is none");
    Probe& probe = Object::Create("a").Add<Probe>();
    probe.Start(Nest(FollowNone()));
    probe.Start(probe.Count());
    Frames(3);
    // The other routine on the same component was not disturbed: one count at its start and three
    // in the frames.
    EXPECT_EQ(probe.number, 4);
    EXPECT_EQ(Runtime::ExceptionCount(), 1);
}

// Work off the frames holds simulated time as a load does, so the frame after it is given sees its
// result; what it throws reaches the routine, and a routine that ends first drops its result.
Routine AwaitBackground(Probe& probe, std::function<void()> work) {
    Routine background = InBackground(std::move(work));
    co_await background;
    probe.Note("went on");
}

TEST_F(Core, WorkInTheBackgroundHoldsTheFramesAndHandsOnItsResult) {
    Probe& probe = Object::Create("a").Add<Probe>();
    TakeDiary();
    const auto result = std::make_shared<std::thread::id>();
    std::atomic<bool> release = false;
    // The work spins until it is released, so it is certain to be unfinished when pending work is
    // asked about below.
    probe.Start(AwaitBackground(probe, [result, &release] {
        while (!release) {
            std::this_thread::yield();
        }
        *result = std::this_thread::get_id();
    }));
    EXPECT_TRUE(Runtime::HasPendingWork()) << "waiting for a helper";
    // Must come before the frame is asked for, as the frame waits for the work and the work waits
    // for this.
    release = true;
    Frames(1);
    EXPECT_THAT(TakeDiary(), ElementsAre("a went on"));
    EXPECT_NE(*result, std::this_thread::get_id());
    EXPECT_FALSE(Runtime::HasPendingWork());

    ExpectError("Probe of \"a\": the work failed");
    probe.Start(AwaitBackground(probe, [] { throw std::runtime_error("the work failed"); }));
    Frames(1);
    EXPECT_THAT(TakeDiary(), ElementsAre()) << "an exception ends the routine";

    // Copied into the work, so its use count tells later whether the work has been destroyed.
    const auto dropped = std::make_shared<int>();
    std::atomic<bool> begun = false;
    release = false;
    probe.Start(AwaitBackground(probe, [dropped, &begun, &release] {
        begun = true;
        while (!release) {
            std::this_thread::yield();
        }
    }));
    // Waits until a helper is running the work, so that the removal hits work in progress and not
    // work still in a queue.
    while (!begun) {
        std::this_thread::yield();
    }
    probe.Owner().Remove();
    release = true;
    Frames(1);
    EXPECT_THAT(TakeDiary(), ElementsAre("a removed"));
    EXPECT_FALSE(Runtime::HasPendingWork());
    EXPECT_EQ(dropped.use_count(), 1) << "the work and what it holds are let go";
}

TEST_F(Core, StoppedTimeHoldsDelayedCallsButNotFrames) {
    Probe& probe = Object::Create("a").Add<Probe>();
    probe.Invoke("Strike", 1);
    probe.Owner().Send("Count");
    TakeDiary();
    Time::SetScale(0);
    Play(2);
    // One count when the routine started and 120 in two seconds of frames, which go on at 60 a
    // second though time stands still.
    EXPECT_EQ(probe.number, 121);
    EXPECT_THAT(TakeDiary(), ElementsAre());
    Time::SetScale(1);
    Play(1);
    // The delay of one second begins to run down only now that time moves again.
    EXPECT_THAT(TakeDiary(), ElementsAre("a struck"));
}

TEST_F(Core, ABroadcastSkipsWhatItsReceiversRemove) {
    // The probe of a removes its own object, b removes c before its turn comes, and d is inactive.
    // So c and d are never struck, while e still is.
    Build(R"({"children": {"a": {"components": {"Probe": {"victim": "."}}},
                           "b": {"components": {"Probe": {"victim": "c"}}},
                           "c": {"components": {"Probe": {}}},
                           "d": {"components": {"Probe": {}}, "active": false},
                           "e": {"components": {"Probe": {}}}}})");
    TakeDiary();
    Scene::Broadcast("Strike");
    EXPECT_THAT(TakeDiary(), ElementsAre("a struck", "b struck", "e struck"));
    EXPECT_FALSE(Scene::Find("c"));
}

TEST_F(Core, AMessageConvertsNumbersAndDropsWhatCannotFit) {
    Probe& probe = Object::Create("a").Add<FrameProbe>();
    Object& child = Object::Create("child", &probe.Owner());
    // The child has no component, so the message climbs to its parent, where 2.7 is cut to 2.
    EXPECT_TRUE(child.SendUpwards("SetNumber", 2.7f));
    // No value, a number beyond the range of int, a vector and an object. Each is refused and
    // leaves the number at 2.
    for (const MessageArgument& unfit : {MessageArgument(), MessageArgument(1e20f),
                                         MessageArgument(Vec2(1)), MessageArgument(Ref(&child))}) {
        EXPECT_FALSE(probe.Owner().Send("SetNumber", unfit));
    }
    EXPECT_EQ(probe.number, 2);
}

TEST_F(Core, ASceneChangeEndsRoutinesAndLateResultsFindNobody) {
    AddResource("Scenes/Next.json", R"({"children": {"new": {"components": {"Probe": {}}}}})");
    const Ref<Probe> old = &Object::Create("old").Add<Probe>();
    Probe& kept = Object::Create("kept").Add<Probe>();
    kept.Owner().KeepAcrossScenes();
    const RoutineHandle oldRoutine = old->Start(old->Count());
    const RoutineHandle keptRoutine = kept.Start(kept.Count());
    TakeDiary();

    const std::shared_ptr<SceneLoad> load = Scene::LoadAsync("Next");
    // Holds the loaded scene back: progress stays at 0.9 and the old scene lives on, however many
    // frames pass.
    load->allowActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old);
    load->allowActivation = true;
    Frames();
    EXPECT_TRUE(load->isDone);
    // The old scene is cleared before the new one is created. The kept probe writes nothing, as it
    // is neither removed nor created again.
    EXPECT_THAT(TakeDiary(), ElementsAre("old removed", "new created"));
    EXPECT_FALSE(oldRoutine.IsRunning());
    EXPECT_TRUE(keptRoutine.IsRunning());

    std::optional<bool> foundSomebody;
    // The worker holds a PendingWork while it runs, which marks its result as still to come for
    // Settle below.
    const std::jthread worker([&foundSomebody, old, work = PendingWork()] {
        Runtime::Post([&foundSomebody, old] { foundSomebody = static_cast<bool>(old); });
    });
    runtime->Settle();
    // An empty optional would mean that the posted call never ran. False means that it ran and
    // found its reference to the old probe gone.
    EXPECT_EQ(foundSomebody, false);
}

TEST_F(Core, ABrokenSceneLeavesThePresentOneStanding) {
    ExpectError("Scenes/Broken.json: b: Probe.numbre: there is no such field");
    AddResource("Scenes/Broken.json",
                R"({"children": {"a": {}, "b": {"components": {"Probe": {"numbre": 1}}}}})");
    const Ref<Object> old = &Object::Create("old");
    Scene::Load("Broken");
    Frames();
    EXPECT_TRUE(old);
    // Child a of the broken scene is in order, but it must not be left behind either: only the old
    // object counts.
    EXPECT_EQ(Scene::ObjectCount(), 1u);
}

TEST_F(Core, AFaultyTemplateNamesItsFileAndLeavesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"tag\": }", "line 2"},
        {"[]", "expected an object"},
        {R"({"colour": 1})", "no such key"},
        {R"({"position": [1]})", "wrong count"},
        {R"({"children": {"a": 3}})", "expected an object"},
        {R"({"components": {"Porbe": {}}})", "no component Porbe"},
        {R"({"components": {"Probe": {"victim": "nobody"}}})", "names no object"},
        {R"({"components": {"Probe": {"number": "one"}}})", "expected a number"},
        {R"({"extends": "Missing"})", "Missing.json"},
        {R"({"children": {"a": {"extends": "Faulty"}}})", "itself"},
        {R"({"rig": "Art/Pets/dog", "pieces": {"trunk": {}}})", "no piece"}};
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        // Each case starts anew, so that nothing of the one before it can be found under the same
        // name.
        Restart();
        AddResource("Faulty.json", text);
        EXPECT_THAT(
            [] { Template::Load("Faulty").Instantiate(); },
            ThrowsMessage<ContentError>(AllOf(HasSubstr("Faulty.json"), HasSubstr(problem))));
        EXPECT_TRUE(Scene::Roots().empty());
    }
}

TEST_F(Core, ATemplateExtendsAnotherMemberByMember) {
    AddResource("Base.json",
                R"({"tag": "Base", "components": {"Probe": {"number": 1, "victim": "a"}},
                                 "children": {"a": {"position": [1, 2]}, "b": {}}})");
    // Number is replaced while victim stays from the base. Child a keeps its position and gains z,
    // giving (1, 2, 3), and null takes b away, so a and c remain.
    const Ref<Object> made = Build(R"({"extends": "Base", "components": {"Probe": {"number": 2}},
                                       "children": {"a": {"z": 3}, "b": null, "c": {"extends": "Base"}}})");
    EXPECT_EQ(made->tag, "Base");
    EXPECT_EQ(made->Get<Probe>()->number, 2);
    EXPECT_EQ(made->Get<Probe>()->victim->Position(), Vec3(1, 2, 3));
    ASSERT_EQ(made->Children().size(), 2u);
    // The base's reference is resolved within each copy: for c it means c's own a and not the one
    // beside c.
    EXPECT_EQ(made->Find("c")->Get<Probe>()->victim, made->Find("c/a"));
}

TEST_F(Core, AnObjectKeepsItsPlaceUnderAMirroredParent) {
    const Ref<Object> parent =
        Build(R"({"position": [4, 1, 10], "rotation": 30, "scale": 2, "mirrored": true})");
    const Ref<Object> child = Build(R"({"position": [7, -2, 3], "rotation": 45})");
    // A point off the centre also shows a wrong turn, size or mirroring, which the child's
    // position alone would not.
    const Vec2 corner = child->WorldTransform().Apply(Vec2(1, 2));
    child->SetParent(parent.Get());
    EXPECT_LT(Distance(child->WorldTransform().Apply(Vec2(1, 2)), corner), 1e-4f);
    // Position and rotation still read as they did without a parent, so they are the child's place
    // in the world and not relative to the parent.
    EXPECT_NEAR(child->Position().z, 3, 1e-5f);
    EXPECT_NEAR(child->Rotation(), 45, 1e-3f);
}

// The thread that needs a job's result finishes it while a worker is still at it: it must wait
// for the worker, and not take the job for done because another thread has begun it.
TEST(WorkerJob, FinishingAJobThatAnotherThreadBeganWaitsForItsEnd) {
    for (int round = 0; round < 50; ++round) {
        std::latch begun(1);
        std::latch released(1);
        std::atomic<bool> isDone = false;
        WorkerJob job([&] {
            begun.count_down();
            released.wait();
            isDone = true;
        });
        std::jthread worker([&] { job.Attempt(); });
        // From here on the worker is known to be inside the job, held there by the second latch.
        begun.wait();
        std::latch finishing(1);
        bool sawDone = false;
        std::jthread finisher([&] {
            finishing.count_down();
            job.Finish();
            sawDone = isDone;
        });
        // Released only once the finisher is about to call Finish, which gives it the chance to
        // meet a job that is begun but not done.
        finishing.wait();
        released.count_down();
        // Joining comes first because sawDone is a plain bool written by that thread.
        finisher.join();
        ASSERT_TRUE(sawDone) << "round " << round;
        EXPECT_TRUE(job.IsDone());
    }
}

TEST(Json, RefusesWhatIsNotOneSoundValue) {
    // The fourth from the end is not valid UTF-8. The next has a zero byte, kept by giving its
    // length, and must not be read as a plain 1. The last two are a number too large for a double
    // and nesting so deep that following it without a limit could exhaust the stack.
    for (const std::string& text :
         {std::string(), std::string("{\"a\":1"), std::string("1 2"), std::string("[1,]"),
          std::string("\"\xff\""), std::string("1\0 2", 4), std::string("1e999"),
          std::string(100'000, '[')}) {
        EXPECT_FALSE(Json::Parse(text)) << text.substr(0, 20);
    }
}

TEST(Json, WritesWhatItCanReadBack) {
    const Json value = Json::Object(
        {{"text", "\"é\\\n\x01\xff"}, {"reals", Json::Array{0.1f, 2.0, NAN}}, {"big", INT64_MAX}});
    // A byte that is not UTF-8 becomes the replacement character, NaN becomes 0.0, and the float
    // 0.1 is written as 0.1 and not with the digits it has as a double. The largest 64-bit integer
    // must not lose digits by passing through a double.
    const std::string text =
        R"({"text":"\"é\\\n\u0001�","reals":[0.1,2.0,0.0],"big":9223372036854775807})";
    EXPECT_EQ(value.Dump(), text);
    EXPECT_EQ(Json::Parse(text)->Dump(), text);
    Json grown = Json::Object({{"inner", value}});
    for (int i = 0; i < 20; ++i) {
        grown.Set("inner", value).Set(std::to_string(i), Json::Array{i}).Add(value);
    }
    // Giving back spare room after so much growth must not change the content.
    const std::string before = grown.Dump();
    grown.ShrinkToFit();
    EXPECT_EQ(grown.Dump(), before);
}

TEST(ReadFile, ReadsAWholeFileAlsoWhenItGivesNoSize) {
    const std::filesystem::path file = testing::TempDir() + "read-file-test";
    std::string bytes(100'000, 'c');
    // A zero byte near the start would cut the result short if it were handled as a C string.
    bytes[1] = '\0';
    // The stream is a temporary, so it is closed and its bytes written out at the end of this
    // statement, before the file is read.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFile(file), bytes);
    // The kernel's files say they are empty.
    EXPECT_THAT(ReadFile("/proc/self/stat").value(), testing::StartsWith(std::to_string(getpid())));
    // A folder can be opened but not read, and must give no value.
    EXPECT_FALSE(ReadFile(file.parent_path()));
    std::filesystem::remove(file);
}

TEST(DateTime, ReadsAndWritesPatternsAndRefusesImpossibleDates) {
    constexpr std::string_view kPattern = "yyyy-MM-ddTHH:mm:ss.fffZ";
    const std::optional<DateTime> time = DateTime::Parse("2024-02-29T23:59:58.250Z", kPattern);
    EXPECT_DOUBLE_EQ(time.value().UnixSeconds(), 1709251198.25);
    // 58.25 seconds and 2 more cross midnight from the leap day into March. The quarter second is
    // dropped, as the pattern has no place for it.
    EXPECT_EQ(time->AddSeconds(2).Format("dd-MM-yyyy HH:mm:ss"), "01-03-2024 00:00:00");
    EXPECT_EQ(DateTime().Format(kPattern), "0001-01-01T00:00:00.000Z");
    // 2023 is no leap year, so the day does not exist and must not roll over to the first of
    // March.
    EXPECT_FALSE(DateTime::Parse("2023-02-29T00:00:00.000Z", kPattern));
}

}  // namespace
}  // namespace snug
