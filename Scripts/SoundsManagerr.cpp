/*
 * Binds the shared sounds to the names a scene fills them by, and plays a random one of the
 * expression sounds. Apart from that one operation the sounds are plain public handles, which
 * callers play themselves.
 */
#include "Scripts/SoundsManagerr.h"

#include "platform/random.h"

// The list's size is the upper bound of the draw, so adding an expression sound to a scene needs
// no change here. An empty list has no entry to pick: a scene that calls this must fill at least
// one.
void SoundsManagerr::speakingSound() {
  ExpressionSound.at(random().range(0, ExpressionSound.size()))->play();
}

// optional() gets no list of names here, whereas girlSelection passes it particular fields.
void SoundsManagerr::describe(platform::ClassBuilder<SoundsManagerr>& c) {
  // A registry of the game's sounds: each scene fills the ones it plays.
  c.optional();
  c.field("TouchSound", &SoundsManagerr::TouchSound)
      .field("PickSound", &SoundsManagerr::PickSound)
      .field("DropSound", &SoundsManagerr::DropSound)
      .field("CompletionSound", &SoundsManagerr::CompletionSound)
      .field("CombSound", &SoundsManagerr::CombSound)
      .field("ShampoSound", &SoundsManagerr::ShampoSound)
      .field("rubSound", &SoundsManagerr::rubSound)
      .field("ShowerSound", &SoundsManagerr::ShowerSound)
      .field("SteamerSound", &SoundsManagerr::SteamerSound)
      .field("DryerSound", &SoundsManagerr::DryerSound)
      .field("SecssorSound", &SoundsManagerr::SecssorSound)
      .field("ApplySound", &SoundsManagerr::ApplySound)
      .field("GuggleSound", &SoundsManagerr::GuggleSound)
      .field("TeethSound", &SoundsManagerr::TeethSound)
      .field("LiquadSound", &SoundsManagerr::LiquadSound)
      .field("SugarSound", &SoundsManagerr::SugarSound)
      .field("MachineSound", &SoundsManagerr::MachineSound)
      .field("DrinkSound", &SoundsManagerr::DrinkSound)
      .field("EatSound", &SoundsManagerr::EatSound)
      .field("CoinSound", &SoundsManagerr::CoinSound)
      .field("failSound", &SoundsManagerr::failSound)
      .field("MusicSound", &SoundsManagerr::MusicSound)
      .field("hitSound", &SoundsManagerr::hitSound)
      .field("JumpSound", &SoundsManagerr::JumpSound)
      .field("bp", &SoundsManagerr::bp)
      .field("xray", &SoundsManagerr::xray)
      .field("syrop", &SoundsManagerr::syrop)
      .field("heartbeat", &SoundsManagerr::heartbeat)
      .field("ExpressionSound", &SoundsManagerr::ExpressionSound)
      .field("audioSource", &SoundsManagerr::audioSource)
      .op("speakingSound", &SoundsManagerr::speakingSound);
}
