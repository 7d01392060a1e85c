#pragma once

#include <memory>

namespace vantro {
class ViewController;
}

namespace vantro::shot {

// The vetting profile, password and mobile screens with the sample driver logged in and sample entries typed.
std::shared_ptr<ViewController> makeAuthProfile();
void addDocumentPhotos(ViewController &screen);
void showPlatePrefixPicker(ViewController &screen);
std::shared_ptr<ViewController> makeModifyPwd();
std::shared_ptr<ViewController> makeModifyPhoneOne();
std::shared_ptr<ViewController> makeModifyPhoneTwo();
std::shared_ptr<ViewController> makeForgetPwdOne();
std::shared_ptr<ViewController> makeForgetPwdTwo();

} // namespace vantro::shot
