// Animation figures: the cost of a frame's tick with many tweens, sequences, animators and
// particles running, and the allocations a frame makes (none once everything is set up).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/anim/animations.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_emitter.h"
#include "engine/anim/sequence.h"
#include "engine/anim/value_tween.h"
#include "engine/render/draw_list.h"

namespace tessgrid {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// Averages the allocations since `before` over the timed frames, so `before` has to be read after
// all setup, right ahead of the loop. A rare allocation still shows: 5 over 1000 frames gives
// 0.005.
void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_AnimationsIdleFrame(benchmark::State& state) {
  // The animation registry is one global object, so each benchmark that ticks it resets it first,
  // to keep an earlier one's animations out of its figure.
  anim::Animations::Get().Reset();
  long before = bench::AllocationCount();
  for (auto _ : state) anim::Animations::Get().Tick(STEP, STEP);
  ReportAllocations(state, before);
}
BENCHMARK(BM_AnimationsIdleFrame);

void BM_TweensFrame(benchmark::State& state) {
  anim::Animations::Get().Reset();
  // Sized once and never resized: each setter below holds a reference to an element, which a
  // reallocation would leave dangling.
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<anim::TweenPtr> tweens;
  for (float& v : values) {
    auto t = anim::To<float>([&v](float x) { v = x; }, 0.0f, 1.0f, 0.5f);
    // The endless loop keeps the load constant. A single 0.5 s pass would be over after 30 frames,
    // and the rest of the run would time finished tweens.
    t->SetLoops(anim::Tween::INFINITE, anim::LoopType::Yoyo).SetEase(anim::Ease::InOutSine);
    tweens.push_back(t);
  }
  // One tick ahead of the count keeps whatever the first frame sets up out of the per-frame
  // figure.
  anim::Animations::Get().Tick(STEP, STEP);
  long before = bench::AllocationCount();
  for (auto _ : state) anim::Animations::Get().Tick(STEP, STEP);
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(values.data());
  // Reset runs while `values` is still alive, since the registered tweens write into it.
  anim::Animations::Get().Reset();
}
BENCHMARK(BM_TweensFrame)->Arg(100)->Arg(1000);

void BM_SequencesFrame(benchmark::State& state) {
  anim::Animations::Get().Reset();
  std::vector<float> values(100);
  int calls = 0;
  for (float& v : values) {
    auto set = [&v](float x) { v = x; };
    auto s = anim::MakeSequence();
    // One pass lasts 0.2 + 0.1 + 0.1 = 0.4 s, or 24 frames, so a run of any length keeps crossing
    // from tween to tween, through the gap and the callback, and back to the start.
    s->Append(anim::To<float>(set, 0.0f, 1.0f, 0.2f))
        .Append(anim::To<float>(set, 1.0f, 0.5f, 0.1f))
        .AppendInterval(0.1f)
        .AppendCallback([&calls] { ++calls; });
    s->SetLoops(anim::Tween::INFINITE);
  }
  anim::Animations::Get().Tick(STEP, STEP);
  long before = bench::AllocationCount();
  for (auto _ : state) anim::Animations::Get().Tick(STEP, STEP);
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(calls);
  anim::Animations::Get().Reset();
}
BENCHMARK(BM_SequencesFrame);

// Stands in for a scene, so the figure is the animators' own cost. Each Resolve hands out a new
// slot number, even for a repeated name and property, which does no harm as Read and Write ignore
// the slot.
class NullSink : public anim::PoseSink {
 public:
  int Resolve(const std::string&, anim::Property) override { return slots_++; }
  glm::vec4 Read(int) override { return glm::vec4(0); }
  // Summing what is written gives the poses a visible use, which the benchmark hands to
  // DoNotOptimize at the end.
  void Write(int, const glm::vec4& v) override { sum_ += v.x; }
  void WriteSprite(int, const std::string&) override {}
  float sum_ = 0;

 private:
  int slots_ = 0;
};

void BM_AnimatorsFrame(benchmark::State& state) {
  anim::Animations::Get().Reset();
  std::vector<std::shared_ptr<anim::Animator>> animators;
  NullSink sink;
  for (int i = 0; i < 100; ++i) {
    auto a = anim::Animator::Create();
    for (const char* name : {"Idle", "Breath"}) {
      anim::Animator::State s{name, {}, 1};
      s.clip.loop = true;
      // Each track goes 0, 1, 0 over one second, so the looping clip joins its start without a
      // jump.
      for (anim::Property p : {anim::Property::Scale, anim::Property::Alpha, anim::Property::Rotation})
        s.clip.tracks.push_back({"", p, {{0, glm::vec4(0)}, {0.5f, glm::vec4(1)}, {1.0f, glm::vec4(0)}}});
      s.clip.events = {{0.5f, "Half"}};
      a->AddState(std::move(s));
    }
    a->AddParameter("IsBreath", anim::Animator::ParamType::Bool);
    // The two transitions test one flag in opposite senses, so flipping it is enough to send an
    // animator to its other state.
    a->AddTransition({"Idle", "Breath", {{"IsBreath"}}, -1, 0.3f});
    a->AddTransition({"Breath", "Idle", {{"IsBreath", anim::Animator::Op::False}}, -1, 0.3f});
    a->Bind(&sink);
    animators.push_back(a);
  }
  anim::Animations::Get().Tick(STEP, STEP);
  long before = bench::AllocationCount();
  // Counts timed frames to drive the flag: at frame 60 it turns true (60 / 60 = 1, odd), at frame
  // 120 false (2, even). Anything a state change allocates falls inside the count, but a run of
  // fewer than 60 iterations has no change at all.
  int frame = 0;
  for (auto _ : state) {
    // Every second a state change cross-fades every animator.
    if (++frame % 60 == 0)
      for (auto& a : animators) a->SetBool("IsBreath", (frame / 60) % 2 == 1);
    anim::Animations::Get().Tick(STEP, STEP);
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(sink.sum_);
  anim::Animations::Get().Reset();
}
BENCHMARK(BM_AnimatorsFrame);

void BM_ParticlesFrame(benchmark::State& state) {
  anim::ParticleSettings s;
  // With lives of at most 1.0 s, 240 particles a second keep no more than about 240 alive, under
  // the cap of 256, so the cap doesn't thin the stream.
  s.rate = 240;
  s.looping = true;
  s.lifetime = {0.6f, 1.0f};
  s.speed = {200, 500};
  s.gravity = {0, -900};
  s.sizeOverLife = {{0, 1}, {1, 0}};
  s.colourOverLife = {{0, {1, 0.86f, 0.48f, 1}}, {1, {0.96f, 0.68f, 0.18f, 0}}};
  s.spin = {-360, 360};
  s.maxParticles = 256;
  anim::ParticleEmitter e(s);
  e.Play();
  glm::mat3 toWorld(1.0f);
  render::DrawList list;
  // 120 steps are two seconds, twice the longest life, so births and deaths balance before timing
  // starts. The emitter is stepped directly, not through the global tick.
  for (int i = 0; i < 120; ++i) e.Step(STEP, toWorld);
  // A first draw leaves the list's initial growth out of the count. In the loop the list is
  // cleared before each draw, or the frames would pile up in it.
  e.Draw(list, toWorld, nullptr);
  long before = bench::AllocationCount();
  for (auto _ : state) {
    e.Step(STEP, toWorld);
    list.Clear();
    e.Draw(list, toWorld, nullptr);
  }
  ReportAllocations(state, before);
  state.counters["particles"] = static_cast<double>(e.Particles().size());
}
BENCHMARK(BM_ParticlesFrame);

}  // namespace
}  // namespace tessgrid
