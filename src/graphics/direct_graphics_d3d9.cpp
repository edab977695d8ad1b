// DirectGraphics on Direct3D 9: the device calls over the Direct3D 9 form, and its present
// parameters, which carry a multisample quality and a presentation interval.
#include "graphics/d3d9_form.h"

// Passes the DirectGraphics methods and the device_form functions on to Direct3D9Calls, with the
// object itself handed over as the first argument where a method needs its state. The one piece of
// work done here is the present parameters: the shared fields are filled first, then the two that
// Direct3D 9 adds are copied over them. The device_form functions let code such as Texture create
// and release device objects without naming a Direct3D 9 type.
D3DPRESENT_PARAMETERS Direct3D9Form::parametersOf(const ::PresentParameters& parameters) {
    D3DPRESENT_PARAMETERS out = Direct3D9Calls::commonParametersOf(parameters);
    out.MultiSampleQuality = parameters.MultiSampleQuality;
    out.PresentationInterval = parameters.PresentationInterval;
    return out;
}

const DeviceForm& linkedDeviceForm() {
    return Direct3D9Calls::form();
}
