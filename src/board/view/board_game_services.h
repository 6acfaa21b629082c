// What the board screens and piece views ask of the game above them: the first-rotate hint and
// the free-rotate offer, both kept by the game manager. The start-up plugs the game manager in;
// with nothing plugged in there is no hint and no offer.
#pragma once
#include <string>

namespace tessgrid {

struct ProtoGameData;

class IBoardGameServices {
 public:
  virtual ~IBoardGameServices() = default;

  // The first-rotate hint.
  virtual void CheckPlayFirstRotateTutorial() = 0;
  virtual void CancelFirstRotateTutorial() = 0;
  virtual void StopFirstRotateTutorial() = 0;
  virtual bool IsShowingFirstRotateTutorial() const = 0;

  // The free-rotate offer; its state lives in the game record.
  virtual ProtoGameData* OfferRecord() = 0;
  virtual bool CanShowInspire(int starCount, int comboCount, int streakCount) = 0;
  virtual bool ShouldModeShowInspire() const = 0;
  virtual void StartInspire() = 0;
  virtual void InspireTimeStart() = 0;
  virtual void CheckInspireStart() = 0;
  virtual void EndInspire(bool hasCollect) = 0;
  virtual std::string InspireAdShowId() const = 0;

  static IBoardGameServices* Get() { return instance_; }
  static void Set(IBoardGameServices* services) { instance_ = services; }

 private:
  static inline IBoardGameServices* instance_ = nullptr;
};

}  // namespace tessgrid
