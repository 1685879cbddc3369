/*
 * Puts one stored index to work on a whole figure: start() calls chnageGirl(), which reads
 * girlSelected and gives each part's sprite renderer the entry at that index. The part handles and
 * sprite lists come from the scene through the names bound in describe(). The lists run in
 * parallel, so one girl is the same position in all of them. girlSelection is where the index gets
 * stored.
 */
#include "Scripts/girlManager.h"
#include "Scripts/PrefKeys.h"

#include "platform/engine.h"
#include "platform/render.h"

void girlManager::describe(platform::ClassBuilder<girlManager>& c) {
  c.field("body", &girlManager::body)
      .field("face", &girlManager::face)
      .field("eyeBlink", &girlManager::eyeBlink)
      .field("eyeBlink2", &girlManager::eyeBlink2)
      .field("hairG", &girlManager::hairG)
      .field("lips", &girlManager::lips)
      .field("lensG", &girlManager::lensG)
      .field("wing1", &girlManager::wing1)
      .field("wing2", &girlManager::wing2)
      .field("dressG", &girlManager::dressG)
      .field("rightArm1", &girlManager::rightArm1)
      .field("rightArm2", &girlManager::rightArm2)
      .field("leftArm1", &girlManager::leftArm1)
      .field("leftArm2", &girlManager::leftArm2)
      .field("rightLeg1", &girlManager::rightLeg1)
      .field("rightLeg2", &girlManager::rightLeg2)
      .field("leftLeg1", &girlManager::leftLeg1)
      .field("bodySprites", &girlManager::bodySprites)
      .field("faceSprites", &girlManager::faceSprites)
      .field("eyeBlinkSprites", &girlManager::eyeBlinkSprites)
      .field("hairSprites", &girlManager::hairSprites)
      .field("lipsSprites", &girlManager::lipsSprites)
      .field("lensSprite", &girlManager::lensSprite)
      .field("winsgsSprites", &girlManager::winsgsSprites)
      .field("dressSprites", &girlManager::dressSprites)
      .field("rightArmSprites1", &girlManager::rightArmSprites1)
      .field("rightArmSprites2", &girlManager::rightArmSprites2)
      .field("leftArmSprites1", &girlManager::leftArmSprites1)
      .field("leftArmSprites2", &girlManager::leftArmSprites2)
      .field("rightLegSprites1", &girlManager::rightLegSprites1)
      .field("rightLegSprites2", &girlManager::rightLegSprites2)
      .field("leftLegSprites1", &girlManager::leftLegSprites1)
      .op("chnageGirl", &girlManager::chnageGirl);
}

// With 2 stored, the body takes bodySprites[2], the face faceSprites[2] and so on, so a new girl
// means one more entry in each list, at the same position.
void girlManager::chnageGirl() {
  const int i = prefs().getInt(prefkeys::girlSelected);
  // Seventeen parts draw on fifteen lists, as the eye and wing pairs share theirs. The table holds
  // pointers to the members, so it copies no list, and a new part needs a row here as well as a
  // field in describe().
  const std::pair<Obj*, Sprites*> rows[] = {
      {&body, &bodySprites},           {&face, &faceSprites},           {&eyeBlink, &eyeBlinkSprites},
      {&eyeBlink2, &eyeBlinkSprites},  {&hairG, &hairSprites},          {&lips, &lipsSprites},
      {&lensG, &lensSprite},           {&wing1, &winsgsSprites},        {&wing2, &winsgsSprites},
      {&dressG, &dressSprites},        {&rightArm1, &rightArmSprites1}, {&rightArm2, &rightArmSprites2},
      {&leftArm1, &leftArmSprites1},   {&leftArm2, &leftArmSprites2},   {&rightLeg1, &rightLegSprites1},
      {&rightLeg2, &rightLegSprites2}, {&leftLeg1, &leftLegSprites1}};
  for (auto [part, sprites] : rows) (*part)->require<platform::SpriteRenderer>().sprite = sprites->at(i);
}
