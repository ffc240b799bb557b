#pragma once
// A form made the first time it is asked for rather than at start, and owned from then on: forms that
// most runs never show cost the start nothing.
#include <functional>
#include <memory>
#include <utility>

template <class TForm> class TFormOnDemand {
public:
    using TMaker = std::function<std::unique_ptr<TForm>()>;

    void SetMaker(TMaker make) { make_ = std::move(make); }
    // Whether Get gives a form.
    bool CanMake() const { return form_ != nullptr || static_cast<bool>(make_); }
    // The form once made; null before.
    TForm* Made() const { return form_.get(); }
    // The form, made now when it is not yet; null without a maker.
    TForm* Get() {
        if (!form_ && make_) {
            form_ = make_();
        }
        return form_.get();
    }
    // Destroys the form, and makes no other.
    void Reset() {
        form_.reset();
        make_ = nullptr;
    }

private:
    TMaker make_;
    std::unique_ptr<TForm> form_;
};
