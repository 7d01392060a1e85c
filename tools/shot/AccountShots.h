#pragma once

#include <memory>

namespace vantro {
class ViewController;
}

namespace vantro::shot {

// The registration's steps, filled in as a new driver would have them.
std::shared_ptr<ViewController> makeRegisterOne();
std::shared_ptr<ViewController> makeRegisterTwo();
std::shared_ptr<ViewController> makeRegisterThree();
std::shared_ptr<ViewController> makeRegisterFour();
void fillRegisterTwo(ViewController &screen);
void fillRegisterThree(ViewController &screen);
// Step four with a photo of each document.
void pickDocumentPhotos(ViewController &screen);
// Step one with the number, the code and the tick.
void fillRegisterOne(ViewController &screen);
// Step three filled in, with the prefix picker up.
void showPrefixPicker(ViewController &screen);
// The user agreement as step one opens it, from the stand-in's help texts.
std::shared_ptr<ViewController> makeAgreement();

} // namespace vantro::shot
