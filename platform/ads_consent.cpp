#include "platform/ads_consent.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform::ads {

void AdConsentForm::describe(ClassBuilder<AdConsentForm>& c) {
  FL_FIELDS(c, holdSeconds, progress, returnScene);
}

void AdConsentForm::update() {
  // Unscaled time: a paused game still lets the grown-up leave.
  held_ = holding_ && input().held() ? held_ + engine().unscaledDeltaTime() : 0;
  if (progress) progress->fillAmount = holdSeconds > 0 ? std::min(1.0f, held_ / holdSeconds) : 1;
  if (left_ || held_ < holdSeconds) return;
  left_ = true;
  scenes().load(returnScene);
}

}  // namespace platform::ads
