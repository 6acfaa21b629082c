// The tutorial stages, one object per stage type, made on first request and kept until the app
// ends, and the two hooks by which a tutorial asks the classic board for its tutorial layout.
#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include <sigc++/signal.h>

#include "tutorial/tutorial_stage.h"

namespace tessgrid {

class TutorialManager {
 public:
  static constexpr std::size_t STAGE_CAPACITY = 4;

  static TutorialManager& Create();
  static TutorialManager* Instance() { return instance_.get(); }
  static void Destroy() { instance_.reset(); }

  template <class T>
  T& GetOrCreateStage() {
    auto it = _stages.find(typeid(T));
    if (it == _stages.end()) {
      auto stage = std::make_unique<T>();
      T& ref = *stage;
      it = _stages.emplace(typeid(T), std::move(stage)).first;
      ref.Init();
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindStage() const {
    auto it = _stages.find(typeid(T));
    return it == _stages.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  std::vector<TutorialStage*> GetByState(TutorialStage::State state) const;

  // The board's layout for the tutorial (holder, rotate switch and padlock hidden, the first two
  // slots further apart) and back. The classic board screen connects while it shows.
  sigc::signal<void()> PrepareTutorialBoard;
  sigc::signal<void()> RemoveTutorialBoard;

 private:
  static inline std::unique_ptr<TutorialManager> instance_;
  std::map<std::type_index, std::unique_ptr<TutorialStage>> _stages;
};

}  // namespace tessgrid
