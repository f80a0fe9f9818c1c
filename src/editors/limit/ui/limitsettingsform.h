#pragma once
// What the three limit-value editor windows share above their family (the
// record, files and chains of TLimitEditorForm): the title, the window's texts
// in the current language, the shared settings controls wired to the modified
// flags and the record's DIP code, and the mapping of controls and record
// around the model's parameters and the measuring point.
//
// A model (TZV58300Form, TZV58500Form, TZV58700Form) builds its controls,
// hands the shared ones to connectControls, fills the parameter hooks and
// calls FormCreate().

#include "editors/frame/tagtext.h"
#include "editors/limit/ui/limiteditorform.h"

class QLabel;

namespace pv {

class TLimitSettingsControls;

class TLimitSettingsForm : public TLimitEditorForm {
    Q_OBJECT
public:
    TLimitSettingsForm(limit::TLimitModel model, QWidget *parent = nullptr);

    QLabel *Label1; // the title
    TLimitSettingsControls *Controls = nullptr;

    void ControlsToRecord() override;
    void RecordToControls() override;
    void SetCaptions() override;
    void LoadDevicePictures() override;
    void DelayComboBoxChange() override;
    void ButtonFailStandardClick() override;

protected:
    // The model's settings into the record's parameters, and the parameters
    // into the controls (the record may change where the showing reads it
    // anew). shown: a record has been shown; then a word made from no
    // setting the user changed since (Controls->Touched) goes back as the
    // untouched window writes it, which is the record's word wherever
    // writing the controls does not change it. ShowParameters keeps what the
    // untouched window writes for p.
    virtual void ParametersFromControls(TLimitParameters &p, bool shown) = 0;
    virtual void ShowParameters(TLimitParameters &p) = 0;
    // The model's own texts, after the shared ones.
    virtual void SetModelCaptions() = 0;
    // The shared controls report user changes and DIP codes to the window.
    void connectControls(TLimitSettingsControls *controls);

private:
    // What the last RecordToControls showed, the record's tag, and whether
    // the user has typed in the tag's edit since.
    bool m_shown = false;
    TShownTag m_shownTag;
    bool m_tagEdited = false;
};

} // namespace pv
