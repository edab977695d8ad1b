// The render pass and quad drawing on Direct3D 9.
#include "graphics/d3d9_handles.h"
#include "graphics/direct_graphics.h"

namespace {

// The states every quad leaves behind, which the tiles are drawn with.
void setDefaultQuadStates(IDirect3DDevice9* device) {
    // Each state that drawQuad changes for a blend mode is set back here. A new mode that touches
    // a further state needs its reset added too, or it leaks into the quads that follow.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // SELECTARG1 passes the first alpha argument through alone; setAlphaModulateStates switches to
    // MODULATE so that a second one counts as well.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
}

void setAlphaModulateStates(IDirect3DDevice9* device) {
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
}

IDirect3DBaseTexture9* bindable(DeviceTexture* texture) {
    return d3d9Of(texture);
}

}  // namespace

// Draws with whatever texture the caller has bound, since item.texture is not looked at here. The
// switch sets just what differs from the default states, so it relies on those being in force on
// entry.
void DirectGraphics::drawQuad(const DrawItem& item) {
    IDirect3DDevice9* d3dDevice = d3d9Of(device);
    switch (item.blend) {
        case BlendMode::Opaque:
            d3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            break;
        case BlendMode::Add:
            d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
            d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            break;
        case BlendMode::AlphaModulate:
            setAlphaModulateStates(d3dDevice);
            break;
        case BlendMode::AddAlphaModulate:
            d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            setAlphaModulateStates(d3dDevice);
            break;
        default:
            break;  // Alpha and unknown values: the default states
    }
    // A fan of two triangles uses the four vertices as 0, 1, 2 and 0, 2, 3.
    d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, item.vertices, sizeof(SpriteVertex));
    setDefaultQuadStates(d3dDevice);
}

void DirectGraphics::renderFrame() {
    if (!device || !ensureDevice()) {
        return;  // no device before a successful init, or it stays lost
    }
    IDirect3DDevice9* d3dDevice = d3d9Of(device);
    // Present comes first and shows what the previous call drew, so a queued quad appears one call
    // later.
    if (FAILED(d3dDevice->Present(nullptr, nullptr, nullptr, nullptr))) {
        deviceLost = !restoreDevice();
        // After a successful restore this call draws nothing; the lists are untouched and are
        // drawn by the next one.
        if (!deviceLost)
            return;
    }
    d3dDevice->SetFVF(kSpriteVertexFormat);
    d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET, clearColor, 1.0f, 0);
    if (FAILED(d3dDevice->BeginScene()))
        return;

    // One binding serves the whole layer, because background items carry no texture of their own.
    d3dDevice->SetTexture(0, bindable(background.deviceTexture()));
    for (const DrawItem& item : spriteLists[DrawLayer::Background])
        drawQuad(item);

    if (!spriteLists[DrawLayer::Tiles].empty()) {
        d3dDevice->SetTexture(0, bindable(tileset.deviceTexture()));
        for (const DrawItem& item : spriteLists[DrawLayer::Tiles]) {
            // Tiles skip drawQuad and use the default states as they stand, so the blend value
            // stored with a tile has no effect.
            d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, item.vertices, sizeof(SpriteVertex));
        }
    }

    // Going from 10 down to 0 paints the front layer last, on top of the others. Layer 12 is not
    // drawn at all, nor are fills queued above layer 10.
    for (int layer = DrawLayer::Back; layer >= DrawLayer::Front; --layer) {
        for (const DrawItem& item : spriteLists[layer]) {
            d3dDevice->SetTexture(0, bindable(item.texture.get()));
            drawQuad(item);
        }
        // Within a layer the fills cover the sprites, and the last sprite's texture must be
        // unbound before they are drawn.
        d3dDevice->SetTexture(0, nullptr);
        for (const DrawItem& item : fillLists[layer])
            drawQuad(item);
    }
    d3dDevice->SetTexture(0, nullptr);
    d3dDevice->EndScene();
}
