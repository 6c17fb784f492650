#include "render/PostProcessing.h"

GLuint createRenderTexture(int, int) { return 0; }
void createFramebuffer(GLuint& framebuffer, GLuint& depthBuffer, GLuint& colorTexture, int, int) {
    framebuffer = depthBuffer = colorTexture = 0;
}
GLuint createLensColorTexture() { return 0; }
void blurTexture(GLuint, GLuint) {}
void createRenderTargets() {}
void createPostProcessing() {}
void runPostProcessing() {}
